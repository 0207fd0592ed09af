#pragma once
// The Qt objects behind native handles, for tests and measurements that drive the toolkit
// directly. The program itself never needs them.

class QAction;
class QMenuBar;
class QWidget;

namespace vcl::native {

class NativeControl;
class NativeForm;
class NativeMenuBar;
class NativeMenuItem;

QWidget* QtWidget(const NativeControl& control);
QWidget* QtWindow(const NativeForm& form);
QWidget* QtClientSurface(const NativeForm& form);
QMenuBar* QtMenuBar(const NativeMenuBar& bar);
QAction* QtAction(const NativeMenuItem& item);

}  // namespace vcl::native
