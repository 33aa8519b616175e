/*
 * Shows a reminder as a desktop notification through libnotify. Show first asks Ready, which looks
 * for a session bus and starts the library on the first attempt that finds one; later calls reuse
 * it. A failure is passed to Unavailable and makes Show return false, and the destructor shuts the
 * library down only if it was started.
 */
#include "platform/LibnotifyPresenter.h"
#include "engine/LogWriter.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <system_error>

namespace fe::platform {

namespace {

// A session bus to talk to: without one, the library would try to start a bus of its own.
bool HasSessionBus() {
    // An address that is set but empty counts as unset.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime != nullptr && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

}  // namespace

LibnotifyPresenter::LibnotifyPresenter(std::filesystem::path pictureDir, engine::LogWriter& log)
    : _pictureDir(std::move(pictureDir)), _log(log) {}

LibnotifyPresenter::~LibnotifyPresenter() {
    if (_initialised) {
        notify_uninit();
    }
}

// Writes at most one line in the presenter's life, so a later failure with another reason stays
// silent.
void LibnotifyPresenter::Unavailable(const std::string& why) {
    if (!_reported) {
        _reported = true;
        _log.Write("No notification service (" + why + "): reminders show only while the game runs");
    }
}

// Only success is remembered, so a failed start is tried again on the next Show.
bool LibnotifyPresenter::Ready() {
    if (_initialised) {
        return true;
    }
    if (!HasSessionBus()) {
        Unavailable("no session bus");
        return false;
    }
    _initialised = notify_init(AppName) != FALSE;
    if (!_initialised) {
        Unavailable("the notification library did not start");
    }
    return _initialised;
}

bool LibnotifyPresenter::Show(const Reminder& reminder) {
    // Guards _initialised and _reported, which Ready and Unavailable change without locking.
    std::lock_guard lock(_mutex);
    if (!Ready()) {
        return false;
    }
    const auto icon = _pictureDir / (reminder.icon + ".png");
    std::error_code ec;
    // Without a picture file the notification gets a null icon instead of a dead path.
    const std::string iconPath = std::filesystem::is_regular_file(icon, ec) ? icon.string() : std::string();
    NotifyNotification* note = notify_notification_new(reminder.title.c_str(), reminder.body.c_str(),
                                                       iconPath.empty() ? nullptr : iconPath.c_str());
    notify_notification_set_app_name(note, AppName);
    GError* error = nullptr;
    const bool shown = notify_notification_show(note, &error) != FALSE;
    if (!shown) {
        Unavailable(error != nullptr ? error->message : "it refused the reminder");
    }
    if (error != nullptr) {
        g_error_free(error);
    }
    g_object_unref(G_OBJECT(note));
    return shown;
}

}  // namespace fe::platform
