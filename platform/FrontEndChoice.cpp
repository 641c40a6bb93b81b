/*
 * Decides between the Qt and batch front ends from environment variables. When Qt would be used
 * with a plug-in that needs a display server, it proves the display is there by opening a
 * connection and closing it at once. ChooseFrontEndKind decides by the variables alone.
 * ChooseFrontEndKindFromEnvironment then calls DisplayReachable, which tries Wayland before X and,
 * for X, turns DISPLAY into a local socket path or a TCP host and port. NoDisplayMessage builds
 * the text for the case where an explicit Qt request finds no display.
 */
#include "platform/FrontEndChoice.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a display on another host may take to accept the connection.
constexpr int RemoteConnectTimeoutMs = 2000;

// Owns a descriptor and closes it when it goes out of scope, so each return from the probes below
// closes its socket. A descriptor below 0, from a failed socket call, is not closed.
class TSocket {
public:
    explicit TSocket(int fd) : FFd(fd) {}
    ~TSocket() {
        if (FFd >= 0) close(FFd);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    int Fd() const { return FFd; }

private:
    int FFd;
};

// Connects a local socket; abstract: the name lives in the abstract namespace (a leading NUL).
bool ConnectLocal(const std::string& path, bool abstract) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // An abstract name starts with a NUL byte, which the zero-filled address already holds, so the
    // name is copied in after it.
    const size_t offset = abstract ? 1 : 0;
    // The size check leaves room for that leading NUL, or for the terminating NUL of a file path.
    if (path.empty() || path.size() + offset >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path + offset, path.data(), path.size());
    // Abstract names are matched by their exact length, so no terminator is counted; a file path
    // counts its terminating NUL.
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    const TSocket s(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Only whether connect succeeds matters; the socket is closed on return.
    return s.Fd() >= 0 && connect(s.Fd(), reinterpret_cast<const sockaddr*>(&addr), length) == 0;
}

bool ConnectRemote(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // A failed look-up returns before anything needs freeing.
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool connected = false;
    for (const addrinfo* a = found; a && !connected; a = a->ai_next) {
        // Non-blocking, so connect returns at once and the wait is bounded by the poll below
        // rather than by the kernel's own timeout.
        const TSocket s(socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol));
        if (s.Fd() < 0) continue;
        if (connect(s.Fd(), a->ai_addr, a->ai_addrlen) == 0) {
            connected = true;
            break;
        }
        // Any error other than a connect still in progress moves on to the next address.
        if (errno != EINPROGRESS) continue;
        pollfd p{s.Fd(), POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // Writable within the timeout means the attempt has ended, and SO_ERROR tells whether it
        // succeeded. Each address gets its own wait, so a host with several addresses can take
        // that long for each of them.
        connected = poll(&p, 1, RemoteConnectTimeoutMs) == 1 &&
                    getsockopt(s.Fd(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    freeaddrinfo(found);
    return connected;
}

// DISPLAY: [protocol/][host]:number[.screen].
bool XDisplayReachable(std::string_view display) {
    // The last colon splits off the display number. For example, "localhost:10.0" gives host
    // "localhost", number "10" (the screen is dropped) and port 6010.
    const size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return false;
    std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    // At most five digits keeps atoi within the range of int.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos ||
        number.size() > 5)
        return false;
    const int n = std::atoi(std::string(number).c_str());
    const size_t slash = host.find('/');
    std::string_view protocol;
    // A prefix such as "tcp/host" names a protocol; a host that starts with '/' is a path and
    // keeps its slashes.
    if (slash != std::string_view::npos && host.front() != '/') {
        protocol = host.substr(0, slash);
        host = host.substr(slash + 1);
    }
    if (!host.empty() && host.front() == '/') // a socket path of its own
        return ConnectLocal(std::string(host), false) || ConnectLocal(std::string(display), false);
    if (host.empty() || host == "unix" || protocol == "unix") {
        // A local display is its socket, in the abstract namespace or as a file.
        const std::string path = "/tmp/.X11-unix/X" + std::string(number);
        // ":0" gives "/tmp/.X11-unix/X0", tried in the abstract namespace first and then as a
        // file.
        return ConnectLocal(path, true) || ConnectLocal(path, false);
    }
    if (host.size() > 1 && host.back() == ':') return false; // DECnet is long gone
    return ConnectRemote(std::string(host), 6000 + n);
}

bool WaylandReachable(std::string_view name, const char* runtimeDir) {
    // An absolute WAYLAND_DISPLAY is the socket path itself. Otherwise it is a name inside the
    // runtime folder, and without that folder it cannot be found.
    if (name.front() == '/') return ConnectLocal(std::string(name), false);
    if (!runtimeDir || !*runtimeDir) return false;
    return ConnectLocal(std::string(runtimeDir) + "/" + std::string(name), false);
}

// Whether the Qt platform plug-in asked for draws on a display server (xcb, wayland), as the
// default plug-in of a Linux desktop does.
bool QtPlatformNeedsDisplay(const char* platform) {
    // Unset or empty means Qt's default plug-in, which is taken to need a display.
    if (!platform || !*platform) return true;
    const std::string_view p = platform;
    return p.starts_with("xcb") || p.starts_with("wayland");
}

} // namespace

TFrontEndKind ChooseFrontEndKind(const char* morvaneUi, const char* display, const char* waylandDisplay) {
    // Only the exact lowercase values count; "QT" or "Batch" fall through to the display test.
    const std::string_view ui = morvaneUi ? morvaneUi : "";
    if (ui == "qt") return TFrontEndKind::Qt;
    if (ui == "batch") return TFrontEndKind::Batch;
    // A display variable counts only when it is non-empty; an empty DISPLAY is treated as unset.
    const bool hasDisplay = (display && *display) || (waylandDisplay && *waylandDisplay);
    return hasDisplay ? TFrontEndKind::Qt : TFrontEndKind::Batch;
}

bool DisplayReachable(const char* display, const char* waylandDisplay, const char* runtimeDir) {
    if (waylandDisplay && *waylandDisplay && WaylandReachable(waylandDisplay, runtimeDir)) return true;
    return display && *display && XDisplayReachable(display);
}

TFrontEndKind ChooseFrontEndKindFromEnvironment() {
    const char* ui = std::getenv("MORVANE_UI");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const TFrontEndKind kind = ChooseFrontEndKind(ui, display, wayland);
    // The probe runs only when Qt was chosen and its plug-in needs a display. A batch choice, or a
    // plug-in such as offscreen, returns without any connection.
    if (kind != TFrontEndKind::Qt || !QtPlatformNeedsDisplay(std::getenv("QT_QPA_PLATFORM")) ||
        DisplayReachable(display, wayland, std::getenv("XDG_RUNTIME_DIR")))
        return kind;
    // Only an explicit MORVANE_UI=qt turns an unreachable display into NoDisplay; a Qt choice made
    // from the display variables falls back to batch.
    const bool asked = ui && std::string_view(ui) == "qt";
    return asked ? TFrontEndKind::NoDisplay : TFrontEndKind::Batch;
}

std::string NoDisplayMessage() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string named;
    if (display && *display) named += " DISPLAY=" + std::string(display);
    if (wayland && *wayland) named += " WAYLAND_DISPLAY=" + std::string(wayland);
    // With neither variable set, the message says so instead of naming an empty value.
    if (named.empty()) named = " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return "Morvane: MORVANE_UI=qt, but no display can be opened:" + named;
}
