#pragma once
// Text properties written straight onto a top-level window on X, for what the toolkit will not
// write itself: an empty title (it would show the program's file name instead) and the icon name
// that window lists and minimised windows show. Nothing happens on other window systems.

#include <QWidget>
#include <string_view>

namespace vcl::native {

// Sets the window's title (WM_NAME, _NET_WM_NAME) to `title`, which may be empty.
void SetX11Title(QWidget& window, std::string_view title);
// Sets the window's icon name (WM_ICON_NAME, _NET_WM_ICON_NAME) to `name`, which may be empty.
void SetX11IconName(QWidget& window, std::string_view name);

}  // namespace vcl::native
