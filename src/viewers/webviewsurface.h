#pragma once

class QWidget;

// The engine's view is drawn into its window through OpenGL. Where the window system composes
// such views with OpenGL, a window shown without an OpenGL surface is destroyed and made anew
// on the screen when the first view comes into it: the keys typed meanwhile are lost, or the
// window manager hands them to another window. A widget that will hold a view reserves the
// surface before its window is first shown, so that the window is made once.
namespace WebViewSurface {

// Makes the window that the widget is in, once it is shown, one with the surface the engine's
// view draws into; nothing where the views are drawn without OpenGL.
void reserve(QWidget &holder);

} // namespace WebViewSurface
