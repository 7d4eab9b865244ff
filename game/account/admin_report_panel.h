// The administrator's private report panel behind the home hub's PRIVATE
// button. The device keeps no administrator e-mail or passcode: a device
// where the founder switched the button on shows it to a signed-in account,
// the typed passcode goes to the server's login, and only the session that
// login opens gets the stats. The session is held in memory and dropped as
// soon as another e-mail is in use.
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
    std::string login_route{"/admin/login"};

    // Built hidden on the controller's root control; nothing without a root or when built already.
    static AdminReportPanel* build(hub::StarlingmoorGameController& controller);
    static AdminReportPanel* of(const hub::StarlingmoorGameController& controller);

    eng::LineEdit* passcode_input() const { return passcode_.get(); }
    eng::RichTextLabel* report_text() const { return report_.get(); }
    eng::Button* unlock_button() const { return unlock_.get(); }
    eng::Button* refresh_button() const { return refresh_.get(); }
    eng::Button* close_button() const { return close_.get(); }
    bool unlocked() const { return !session_.empty(); }
    // Whether the session, if any, was opened for this e-mail.
    bool session_is_for(const std::string& email) const { return session_email_ == email; }
    void lock();

    // The login with the typed passcode; a refresh follows a session.
    eng::Task unlock(hub::StarlingmoorGameController& controller);
    // The stats request under the session; at most one is in flight.
    eng::Task request_stats(hub::StarlingmoorGameController& controller, std::string url, eng::Dictionary request);
    bool busy() const { return busy_; }

private:
    eng::WeakRef<eng::LineEdit> passcode_;
    eng::WeakRef<eng::RichTextLabel> report_;
    eng::WeakRef<eng::Button> unlock_, refresh_, close_;
    std::string session_, session_email_;
    double timeout_sec_ = 15.0;
    bool busy_ = false;
};

void bind_admin_report_panel(eng::ClassInfo& c);

}  // namespace game::account
