#pragma once
// A form's menu bar. Its items are TMenuItems placed in it by the layout.

#include <memory>

#include "vcl/TComponent.h"

class QMenuBar;

namespace vcl {

class TMenuItem;

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* Owner);
  ~TMainMenu() override;

  void Add(TMenuItem& item);
  [[nodiscard]] QMenuBar* Bar() const { return bar_.get(); }

  // A menu sits on a form as a component; it is not drawn in the client area.
  void SetParentComponent(TComponent* parent) override;

  [[nodiscard]] const PropertyTable& Properties() const override;
  [[nodiscard]] std::string_view ClassName() const override { return "TMainMenu"; }

 private:
  std::unique_ptr<QMenuBar> bar_;
};

}  // namespace vcl
