#pragma once

// The widgets layer's platform: the real seam and the window system behind
// window handles. The program and the widget test programs call it once at
// start, after the application object is made.
void UseWidgetPlatform();
// Only the window system (part of UseWidgetPlatform).
void UseWidgetWindowSystem();
