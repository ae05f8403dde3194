/*
 * Tests how a template, a JSON tree of objects and components, becomes live scene objects. Probe
 * components note their hooks in a shared journal, so the tests can check the order of creation as
 * well as the fields and references that result. Trees are spawned from inline JSON or from files
 * written to test content, then inspected through transforms and components. Further tests cover
 * nesting with overrides, error messages, events wired up in content, copies, and templates held
 * as fields.
 */
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Shared by the probes of all tests here, so the fixture empties it before each one.
std::vector<std::string> journal;

/// Notes its hooks, with the fields it had when each ran.
class Probe : public Component {
public:
    void Describe(Fields& fields) override {
        fields("label", label)("target", target)("partner", partner)("place", place)("OnPoke", OnPoke);
        // Offers the method by name, so that an event in content can call it. Count takes no
        // value; Add needs one.
        fields.Operation("Count", this, &Probe::Count);
        fields.Operation("Add", this, &Probe::Add);
    }

    void Count() { ++count; }
    void Add(int amount) { count += amount; }

    std::string label;
    Ref<SceneObject> target;
    Ref<Probe> partner;
    Ref<Transform> place;
    Event<> OnPoke;
    int count = 0;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }

private:
    void Note(const char* hook) {
        // Writes, for example, "Root.create(leaf)". The label in brackets is read through the
        // partner at that moment, so it shows both that the reference was set and that the other
        // probe had its fields. A probe without a partner writes "-".
        journal.push_back(fmt::format("{}.{}({})", object().Name(), hook, partner ? partner->label : "-"));
    }
};
INK_REGISTER(Probe);

// Has no fields or hooks; the tests only ask whether it is present.
class Plain : public Component {};
INK_REGISTER(Plain);

/// Makes its sign from a template on first use.
class SignHolder : public Component {
public:
    void Describe(Fields& fields) override { fields("sign", sign); }
    SceneObject& Show() {
        // Builds the object once, as a child of this one, and returns the same one from then on.
        // If it has been destroyed, the handle is false and the next call builds another. The
        // template must be set, since it is dereferenced.
        if (!shown) shown = &Instantiate(*sign, &transform());
        return *shown;
    }

    const Template* sign = nullptr;
    Ref<SceneObject> shown;
};
INK_REGISTER(SignHolder);

class TemplateTest : public WorldTest {
protected:
    TemplateTest() { journal.clear(); }

    // Inline JSON has no file, so its errors carry the name "template" in place of a path.
    std::string ErrorOf(std::string_view json) {
        try {
            Spawn(json);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(TemplateTest, EveryFieldIsSetBeforeAnyCreationAndEveryCreationPrecedesAnyStart) {
    // The two probes refer to each other, so whichever is created first can see the other's label
    // only if all fields were set beforehand. The inactive object must stay out of the journal.
    Spawn(R"({
        "name": "Root",
        "components": { "Probe": { "label": "root", "partner": "Leaf" } },
        "children": [
            { "name": "Branch", "children": [
                { "name": "Leaf", "components": { "Probe": { "label": "leaf", "partner": "Root" } } } ] },
            { "name": "Off", "active": false, "components": { "Probe": { "label": "off" } } }
        ]
    })");
    // Creation is at once; the starts wait for the frame.
    EXPECT_THAT(journal,
                ElementsAre("Root.create(leaf)", "Root.enable(leaf)", "Leaf.create(root)", "Leaf.enable(root)"));
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("Root.create(leaf)", "Root.enable(leaf)", "Leaf.create(root)", "Leaf.enable(root)",
                                     "Root.start(leaf)", "Leaf.start(root)"));
    journal.clear();
    // Creation was put off until the object became active. No frame has run since, so there is no
    // start yet.
    FindObject("Root/Off")->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Off.create(-)", "Off.enable(-)"));
}

TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndMergeTheirComponents) {
    content.Write("templates/lamp.json", R"({
        // a lamp with a shade
        "name": "Lamp", "layer": 6, "position": [1, 2, 3],
        "components": { "Probe": { "label": "lamp", "partner": "Shade" }, "Plain": {} },
        "children": [ { "name": "Shade", "components": { "Probe": { "label": "shade" } } } ]
    })");
    // The first lamp is changed in several ways: position 0 replaces the authored one, null
    // removes a component, the probe gains a target while keeping its label, the new child goes
    // after the existing one, and the overrides reach a nested object by name. The second lamp
    // changes only its name.
    SceneObject& root = Spawn(R"({
        "name": "Room",
        "children": [
            { "template": "templates/lamp", "position": 0,
              "components": { "Plain": null, "Probe": { "target": "Shade" } },
              "children": [ { "name": "Bulb" } ],
              "overrides": { "Shade": { "active": false, "components": { "Probe": { "label": "dark" } } } } },
            { "template": "templates/lamp", "name": "Spare" }
        ]
    })");
    SceneObject& lamp = root.transform().Find("Lamp")->object();
    const Probe& probe = *lamp.GetComponent<Probe>();
    EXPECT_EQ(probe.label, "lamp");
    EXPECT_EQ(probe.target, &lamp.transform().Find("Shade")->object());
    // Both lamps contain a Shade, and each partner must be the one in its own lamp. Here that is
    // the one relabelled "dark".
    EXPECT_EQ(probe.partner->label, "dark");
    EXPECT_EQ(lamp.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(lamp.Layer(), 6);
    EXPECT_EQ(lamp.transform().LocalPosition(), Vec3{0});
    EXPECT_FALSE(probe.partner->object().IsActiveSelf());
    ASSERT_EQ(lamp.transform().Children().size(), 2u);
    EXPECT_EQ(lamp.transform().Children()[1]->object().Name(), "Bulb");

    // The untouched lamp shows that the changes stayed with the first one and did not alter the
    // shared template.
    SceneObject& spare = root.transform().Find("Spare")->object();
    EXPECT_EQ(spare.transform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(spare.GetComponent<Probe>()->partner->label, "shade");
    EXPECT_NE(spare.GetComponent<Plain>(), nullptr);
}

TEST_F(TemplateTest, ReferencesFindTheNearestNameAndRejectTies) {
    // Row can find two objects called Title and must get the one under its own Panel. The other
    // forms are "." for the object itself, ".." for its parent, the name of an ancestor, and a
    // path with a slash.
    SceneObject& root = Spawn(R"({
        "name": "Root",
        "children": [
            { "name": "Panel", "children": [ { "name": "Title" },
                { "name": "Row", "components": { "Probe": { "target": "Title", "place": "..", "partner": "Root" } } } ] },
            { "name": "Other", "children": [ { "name": "Title" } ], "components": { "Probe": { "target": "Other/Title" } } }
        ],
        "components": { "Probe": { "target": "." } }
    })");
    const Probe& row = *root.transform().Find("Panel/Row")->object().GetComponent<Probe>();
    EXPECT_EQ(row.target, &root.transform().Find("Panel/Title")->object());
    EXPECT_EQ(row.place, root.transform().Find("Panel"));
    EXPECT_EQ(row.partner, root.GetComponent<Probe>());
    EXPECT_EQ(root.GetComponent<Probe>()->target, &root);
    EXPECT_EQ(root.transform().Find("Other")->object().GetComponent<Probe>()->target,
              &root.transform().Find("Other/Title")->object());

    EXPECT_THAT(ErrorOf(R"({ "children": [ { "name": "A", "children": [ { "name": "T" } ] },
                                           { "name": "B", "children": [ { "name": "T" } ] } ],
                              "components": { "Probe": { "target": "T" } } })"),
                HasSubstr("template:3: \"target\" is ambiguous"));
}

TEST_F(TemplateTest, BrokenTemplatesNameFileLineAndKeyAndLeaveNothingBehind) {
    content.Write("templates/broken.json", "{\n  \"name\": \"Broken\",\n  \"colour\": 3\n}");
    // Errors inside a nested template name that template's file; the rest name the inline text.
    // The root in the case with "Jump" has no name and so appears as "Object" in the reported
    // path. ".Add" means the operation on the object itself, and fails because no value goes with
    // it.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({ "template": "templates/broken" })", "templates/broken.json:3: \"colour\" is unknown in a template"},
        {R"({ "template": "templates/missing" })", "templates/missing.json: no such content file"},
        {"{\n \"components\": { \"Probe\": { \"lable\": 1 } } }", "template:2: \"lable\" is unknown here"},
        {"{\n \"components\": { \"Probe\": { \"label\": 1 } } }",
         "template:2: \"label\" must be a string, not a number"},
        {"{ \"components\": {\n \"Nothing\": {} } }", "template:2: \"Nothing\" names no class"},
        {"{ \"components\": { \"Probe\": {\n \"target\": \"Nowhere\" } } }", "template:2: \"target\" names no object"},
        {"{ \"components\": { \"Probe\": {\n \"partner\": \"X\" } },\n \"children\": [ { \"name\": \"X\" } ] }",
         "template:2: \"partner\" the object has no Probe"},
        {"{ \"components\": { \"Probe\": {\n \"OnPoke\": \"X.Jump\" } },\n \"children\": [ { \"name\": \"X\" } ] }",
         "template:2: \"OnPoke\" names no operation: Object/X offers no \"Jump\""},
        {"{ \"components\": { \"Probe\": {\n \"OnPoke\": \".Add\" } } }", "template:2: \"OnPoke\" needs a value"},
        {"{ \"name\": \"A\",\n \"name\": \"B\" }", "template:2: \"name\" is written twice"},
        {"{ \"children\": [ { \"name\": \"A\" }\n { \"name\": \"B\" } ] }", "template:2: expected ',' or ']'"},
    };
    for (const auto& [json, error] : cases) {
        EXPECT_THAT(ErrorOf(json), HasSubstr(error)) << json;
        EXPECT_THAT(SceneRoots(), IsEmpty()) << json;
        // Has work to do only if the expectation above failed: leftover roots would otherwise make
        // the following cases fail too. Walking a copy of the list keeps the loop independent of
        // changes to it.
        for (Transform* root : std::vector<Transform*>(SceneRoots())) Destroy(root->object());
        RunFrames(1);
    }
    // Several cases contain a probe, yet no hook may have run, since creation only begins once the
    // whole tree has been resolved.
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TemplateTest, DesignerEventsCallOperationsAndSetActive) {
    SceneObject& root = Spawn(R"({
        "components": { "Probe": { "OnPoke": [ "Counter.Count", { "call": "Counter.Add", "with": 10 },
                                               { "call": "Hint.SetActive", "with": false } ] } },
        "children": [ { "name": "Counter", "components": { "Probe": {} } }, { "name": "Hint" } ]
    })");
    // One Raise runs all three calls: Count adds 1 and Add adds 10, which makes 11, and Hint is
    // switched off. SetActive belongs to the object, so Hint needs no component for it.
    root.GetComponent<Probe>()->OnPoke.Raise();
    EXPECT_EQ(root.transform().Find("Counter")->object().GetComponent<Probe>()->count, 11);
    EXPECT_FALSE(root.transform().Find("Hint")->object().IsActiveSelf());

    // A call ends with the component that offers it.
    Destroy(root.transform().Find("Counter")->object());
    RunFrames(1);
    // No expectation follows: the check is that raising the event with one target gone does no
    // harm.
    root.GetComponent<Probe>()->OnPoke.Raise();
}

TEST_F(TemplateTest, CopiesAndValidationBuildFromTheAuthoredTree) {
    SceneObject& root = Spawn(R"({ "name": "Shelf", "position": [1, 0, 0],
        "children": [ { "name": "Box", "position": [0, 1, 0], "components": { "Probe": { "label": "box" } } } ] })");
    SceneObject& box = root.transform().Find("Box")->object();
    // Both changes are made after the spawn, to show which of them a copy takes over.
    box.GetComponent<Probe>()->label = "changed";
    box.transform().SetPosition({5, 5, 5});
    SceneObject& copy = InstantiateCopy(box);
    // Fields come from the authored template, so the new label is not copied, but the current
    // position is. The copy joins the same parent, right after the original.
    EXPECT_EQ(copy.GetComponent<Probe>()->label, "box");
    EXPECT_EQ(copy.transform().Position(), Vec3(5, 5, 5));
    EXPECT_EQ(copy.transform().SiblingIndex(), 1);

    journal.clear();
    const auto shelf = Template::Parse(R"({ "components": { "Probe": {} }, "children": [ { "name": "X" } ] })");
    const size_t roots = SceneRoots().size();
    // Checks the template without leaving a trace: the number of roots stays the same and the
    // probe in it notes no hook.
    Validate(*shelf);
    EXPECT_EQ(SceneRoots().size(), roots);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TemplateTest, ATemplateFieldLoadsOnceAndBuildsOnDemand) {
    content.Write("templates/sign.json", R"({ "name": "Sign", "position": [0, 2, 0],
        "components": { "Probe": { "label": "sign" } } })");
    SceneObject& first = Spawn(R"({ "components": { "SignHolder": { "sign": "templates/sign" } } })");
    SceneObject& second = Spawn(R"({ "components": { "SignHolder": { "sign": "templates/sign" } } })");
    SignHolder& holder = *first.GetComponent<SignHolder>();
    // Both holders name the same path and share one loaded template. Loading it builds nothing;
    // that happens in Show.
    EXPECT_EQ(holder.sign, second.GetComponent<SignHolder>()->sign);
    SceneObject& sign = holder.Show();
    // A second call must return the object built by the first.
    EXPECT_EQ(&holder.Show(), &sign);
    EXPECT_EQ(sign.transform().Parent(), &first.transform());
    EXPECT_EQ(sign.transform().Position(), Vec3(0, 2, 0));
    EXPECT_EQ(sign.GetComponent<Probe>()->label, "sign");
}

}  // namespace
}  // namespace ink
