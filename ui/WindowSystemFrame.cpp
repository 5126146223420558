/*
 * Asks the X server over XCB where a window's content area is. Its size comes from a geometry
 * request, and its global corner comes from translating the window's own origin to the root
 * window. Both are then scaled from server pixels into Qt's units.
 */
#include "ui/WindowSystemFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// XCB replies are allocated by the library with malloc, and the caller must free them; this
// pointer type frees them on every return path.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// A length in the server's pixels as a length in the window's own units:
// the same unless Qt scales the window.
std::int64_t inWindowUnits(std::int64_t pixels, qreal ratio) { return std::llround(double(pixels) / ratio); }

}  // namespace

std::optional<WindowFrame> windowSystemFrame(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = window.windowHandle();
    if (x11 == nullptr || handle == nullptr || handle->handle() == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(handle->winId());
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    // The geometry reply's position is relative to the parent, which a reparenting window manager
    // makes its frame, so the corner is found by translating 0,0 to the root.
    const ReplyPointer<xcb_translate_coordinates_reply_t> corner(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0),
                                        nullptr),
        &std::free);
    if (!corner)
        return std::nullopt;
    // For example, a ratio of 2 turns a server width of 1601 pixels into llround(800.5), that is
    // 801 units.
    const qreal ratio = handle->devicePixelRatio();
    return WindowFrame{inWindowUnits(corner->dst_x, ratio), inWindowUnits(corner->dst_y, ratio),
                       inWindowUnits(geometry->width, ratio), inWindowUnits(geometry->height, ratio)};
}
