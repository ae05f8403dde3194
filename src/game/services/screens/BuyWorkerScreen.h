#pragma once

#include <functional>

#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;
class WorkerService;

/// The dialog that hires a worker for one to seven days: the worker kind's name and description, the days with minus
/// and plus, and the price with the discount for the extra days and their premium surcharge. However it closes, by
/// its own buttons or hidden by someone else, it answers its caller exactly once: hired, or cancelled.
class BuyWorkerScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Opens at one day.
    void Show(WorkerService& service, std::function<void()> onCancel, std::function<void()> onHire);
    void OnMinusClick();
    void OnPlusClick();
    void OnHireClick();
    void OnRejectClick();

    void RenderDays();
    void RenderToPay();
    bool IsPaymentAvailable() const;
    void ProcessPayment();

    int Days() const { return days; }
    WorkerService* Service() const { return workerService; }

private:
    using BaseUIScreen::Show;
    void OnCreate() override;
    void Recalculate();
    /// Hands the answer to the caller once, and forgets both callbacks.
    void Finish(bool hired);

    Ref<Label> workerTypeLabel;
    Ref<Label> workerDescriptionLabel;
    Ref<Label> daysLabel;
    Ref<Label> toPayLabel;
    WorkerService* workerService = nullptr;
    int days = 1;
    int toPayBase = 0;
    int toPayPremiumValue = 0;
    int discount = 0;
    std::function<void()> onHireWorker;
    std::function<void()> onCancel;
};

}  // namespace ink
