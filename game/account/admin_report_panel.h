// The administrator's private report panel behind the home hub's PRIVATE
// button. The device keeps no administrator e-mail or passcode: a device
// where the founder switched the button on shows it to a signed-in account,
// and the typed passcode goes as `admin_pin` in the stats request, whose
// server decides. A passcode the server took is held in memory only, for
// REFRESH REPORT, and dropped as soon as another e-mail is in use or the
// server refuses it.
#pragma once

#include <string>

#include "engine/scene/class_info.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"

namespace game::hub {
class StarlingmoorGameController;
}

namespace game::account {

// The device setting that shows PRIVATE to a signed-in account ("true" to show).
inline constexpr std::string_view kFounderDeviceSetting = "quillbrook/admin/founder_device";

class AdminReportPanel : public eng::Panel {
    ENG_CLASS(AdminReportPanel, eng::Panel)

public:
    static constexpr std::string_view kNodeName = "QbkAdminReportPanel";
    std::string stats_route{"/admin/stats"};

    // Built hidden on the controller's root control; nothing without a root or when built already.
    static AdminReportPanel* build(hub::StarlingmoorGameController& controller);
    static AdminReportPanel* of(const hub::StarlingmoorGameController& controller);

    eng::LineEdit* passcode_input() const { return passcode_.get(); }
    eng::RichTextLabel* report_text() const { return report_.get(); }
    eng::Button* unlock_button() const { return unlock_.get(); }
    eng::Button* refresh_button() const { return refresh_.get(); }
    eng::Button* close_button() const { return close_.get(); }
    // The server took the passcode for the e-mail in use.
    bool unlocked() const { return pin_taken_ && !pin_.empty(); }
    // A passcode is held for this e-mail: one the server took, or one whose
    // request failed before the server judged it (REFRESH REPORT sends it again).
    bool holds_passcode_for(const std::string& email) const { return !pin_.empty() && pin_email_ == email; }
    bool can_refresh() const { return !pin_.empty(); }
    void lock();

    // Sends the typed passcode in a stats request; the field keeps nothing.
    eng::Task unlock(hub::StarlingmoorGameController& controller);
    // The stats request again with the passcode held.
    void refresh(hub::StarlingmoorGameController& controller);
    // At most one stats request is in flight.
    bool busy() const { return busy_; }

private:
    eng::Task ask_server(hub::StarlingmoorGameController& controller, std::string pin);

    eng::WeakRef<eng::LineEdit> passcode_;
    eng::WeakRef<eng::RichTextLabel> report_;
    eng::WeakRef<eng::Button> unlock_, refresh_, close_;
    std::string pin_, pin_email_;
    bool pin_taken_ = false;
    double timeout_sec_ = 15.0;
    bool busy_ = false;
};

void bind_admin_report_panel(eng::ClassInfo& c);

}  // namespace game::account
