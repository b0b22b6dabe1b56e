#pragma once

namespace testsupport {

// Window events as the window system reports them, queued for the application's next step.
// A left click at a window pixel: the pointer moves there, presses and releases.
void pushClick(int pixelX, int pixelY);
// The pointer moves to a window pixel, no button held.
void pushMove(int pixelX, int pixelY);
// A key pressed or released (SDL key code).
void pushKeyDown(int keyCode);
void pushKeyUp(int keyCode);
// The window gains (true) or loses (false) the keyboard focus.
void pushFocus(bool gained);

}  // namespace testsupport
