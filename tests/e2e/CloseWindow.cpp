// Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW), which
// xdotool cannot send. With a key name ("s"), a press of that key follows the close request in
// the same flush, so that the program finds both in one frame's event queue.
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount != 2 && ArgumentCount != 3) {
        std::fprintf(stderr, "usage: closewindow WINDOW-ID [KEY]\n");
        return 2;
    }
    Display* Screen = XOpenDisplay(nullptr);
    if (!Screen) {
        std::fprintf(stderr, "closewindow: cannot open the display\n");
        return 1;
    }
    Window Target = std::strtoul(Arguments[1], nullptr, 0);
    // Everything that asks the server a question comes first: a round trip between the two
    // events would send them in two flushes, which may fall into two frames.
    KeyCode Code = 0;
    if (ArgumentCount == 3)
        Code = XKeysymToKeycode(Screen, XStringToKeysym(Arguments[2]));
    Atom Protocols = XInternAtom(Screen, "WM_PROTOCOLS", False);
    Atom DeleteWindow = XInternAtom(Screen, "WM_DELETE_WINDOW", False);
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = Target;
    Event.xclient.message_type = Protocols;
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(DeleteWindow);
    Event.xclient.data.l[1] = CurrentTime;
    Status Sent = XSendEvent(Screen, Target, False, NoEventMask, &Event);
    if (ArgumentCount == 3) {
        XEvent Key{};
        Key.xkey.type = KeyPress;
        Key.xkey.display = Screen;
        Key.xkey.window = Target;
        Key.xkey.root = DefaultRootWindow(Screen);
        Key.xkey.time = CurrentTime;
        Key.xkey.same_screen = True;
        Key.xkey.keycode = Code;
        Sent = Sent && Code != 0 && XSendEvent(Screen, Target, True, KeyPressMask, &Key);
    }
    XCloseDisplay(Screen);
    return Sent ? 0 : 1;
}
