// Dialogs of the platform tests: templates written inline, opened modally, and
// driven by a list of steps run whenever the modal loop has nothing to do.
#pragma once

#include "platform/backend/headless/headless.h"
#include "platform/core/input_events.h"
#include "platform/core/resource_formats.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace dialog_test {

using Step = std::function<void(HWND dialog)>;

// Runs the steps one at a time; each is expected to post input (or end the
// dialog). The dialog ends with 999 once the steps are done.
inline INT_PTR RunDialog(const std::string& source, DLGPROC proc, std::vector<Step> steps, HWND owner = nullptr) {
    qres::DialogTemplate spec;
    std::string error;
    EXPECT_TRUE(qres::ParseDialog(source, spec, error)) << error;
    std::vector<std::uint8_t> bytes = qres::SerializeDialog(spec);
    std::deque<Step> queue(steps.begin(), steps.end());
    PlatformSetDialogIdleHook([&queue](HWND dialog) {
        if (queue.empty()) { EndDialog(dialog, 999); return; }
        Step step = queue.front();
        queue.pop_front();
        step(dialog);
    });
    INT_PTR r = DialogBoxIndirectParamSized(nullptr, bytes.data(), bytes.size(), owner, proc, 0);
    PlatformSetDialogIdleHook(nullptr);
    return r;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        InitCommonControls();
    }
    void TearDown() override { PlatformSetDialogIdleHook(nullptr); }
};

}  // namespace dialog_test
