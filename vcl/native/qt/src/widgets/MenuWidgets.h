#pragma once
// The native menu bar and menu items: a QMenuBar laid out in the window, and QActions that become
// drop-downs once they hold items of their own.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "vcl/native/NativeMenuBar.h"
#include "vcl/native/NativeMenuItem.h"

namespace vcl::native {

class MenuBar : public NativeMenuBar {
 public:
  MenuBar();
  void Add(NativeMenuItem& item) override;
  [[nodiscard]] QMenuBar& Bar() const { return *bar_; }

 private:
  std::unique_ptr<QMenuBar> bar_;
};

class MenuItem : public NativeMenuItem {
 public:
  explicit MenuItem(ClickTarget& target);
  ~MenuItem() override;

  [[nodiscard]] std::string Caption() const override;
  void SetCaption(std::string_view caption) override;
  void Add(NativeMenuItem& item) override;
  [[nodiscard]] QAction& Action() const { return *action_; }

 private:
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QAction> action_;
};

}  // namespace vcl::native
