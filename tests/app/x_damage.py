# x_damage.py -- the times at which a window's pixels change, seen by another client of its X
# server through the DAMAGE extension (libXdamage through ctypes: no Python binding needed).
import ctypes
import select
import time

X_REPORT_NON_EMPTY = 3  # one event each time the window's damage goes from none to some


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class DamageWatch:
    """The times at which a window's pixels change, as seen by another client of its server."""

    def __init__(self, display, window):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.damage = ctypes.CDLL("libXdamage.so.1")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                      ctypes.POINTER(ctypes.c_int)]
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open " + display)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(self.dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the server has no DAMAGE extension")
        self.notify = event_base.value
        self.handle = self.damage.XDamageCreate(self.dpy, int(window), X_REPORT_NON_EMPTY)
        # A new damage object reports the whole window at once: that is no change, so it is let go.
        self.x11.XSync(self.dpy, 0)
        event = XEvent()
        while self.x11.XPending(self.dpy):
            self.x11.XNextEvent(self.dpy, ctypes.byref(event))
        self.damage.XDamageSubtract(self.dpy, self.handle, 0, 0)
        self.x11.XSync(self.dpy, 0)

    def changes(self, seconds):
        """The monotonic times of the window's changes during the next `seconds`."""
        times = []
        fd = self.x11.XConnectionNumber(self.dpy)
        event = XEvent()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.x11.XPending(self.dpy):
                self.x11.XNextEvent(self.dpy, ctypes.byref(event))
                if event.type == self.notify:
                    times.append(time.monotonic())
                    self.damage.XDamageSubtract(self.dpy, self.handle, 0, 0)
                    self.x11.XFlush(self.dpy)
            select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        return times

    def close(self):
        self.x11.XCloseDisplay(self.dpy)
