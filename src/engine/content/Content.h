#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/ContentValue.h"
#include "engine/scene/World.h"

namespace ink {

class Fields;

/// Design data that lives in a file of its own, {"type": "ClassName", ...fields}, or is written in place the same way.
/// {"base": "path", ...} starts from another asset's file. Assets last as long as the world, so plain pointers to
/// them are safe.
class Asset : public Trackable {
public:
    virtual void Describe(Fields&) {}
    /// The content path, or empty for an asset written in place.
    const std::string& Path() const { return path; }

private:
    friend class Content;

    std::string path;
};

/// The content folders and everything loaded from them. A path is relative to a content folder and has no extension.
///
/// Load gives either an Asset or a resource with a file format of its own (a template, a model, a picture, a sound).
/// Such a class provides `static std::unique_ptr<T> Load(const std::string& path)`, which throws ContentError.
class Content {
public:
    /// Loads once and caches. Throws ContentError.
    template <class T>
    T& Load(const std::string& path) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (T* asset = dynamic_cast<T*>(&LoadAsset(path))) return *asset;
            throw ContentError(path + " is the wrong type of asset");
        } else {
            auto& cached = resources[{typeid(T), path}];
            if (!cached) cached = std::shared_ptr<std::remove_const_t<T>>(T::Load(path));
            return *static_cast<T*>(cached.get());
        }
    }

    /// Like Load, but logs the error and gives null.
    template <class T>
    T* TryLoad(const std::string& path) {
        try {
            return &Load<T>(path);
        } catch (const ContentError& error) {
            Report(error);
            return nullptr;
        }
    }

    /// Makes the asset that is written in place.
    Asset& CreateAsset(const ContentValue& definition);

    /// The file with that name (extension included) in the first content folder that has it. Nothing for a name that
    /// would lead out of the content folders.
    std::optional<std::filesystem::path> Locate(const std::string& file) const;
    /// Throws ContentError when the file is missing.
    std::string ReadFile(const std::string& file) const;
    /// The parsed file `path`.json, cached.
    const ContentValue& ReadJson(const std::string& path);
    /// The paths of all files with that extension (".json") below a folder, sorted.
    std::vector<std::string> List(const std::string& folder, std::string_view extension) const;

private:
    Asset& LoadAsset(const std::string& path);
    Asset& Build(const ContentValue& definition, const std::string& path);
    ContentValue WithBases(const ContentValue& definition, int depth);
    static void Report(const ContentError& error);

    std::map<std::string, ContentValue> documents;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> resources;
    std::map<std::string, Asset*> assetsByPath;
    std::vector<std::unique_ptr<Asset>> assets;
};

template <class T>
T& Load(const std::string& path) {
    return Service<Content>().Load<T>(path);
}

template <class T>
T* TryLoad(const std::string& path) {
    return Service<Content>().TryLoad<T>(path);
}

}  // namespace ink
