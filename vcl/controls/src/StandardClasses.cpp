/*
 * Supplies the one table of component classes that TForm hands to the layout loader, built on the
 * first call and shared afterwards.
 */
#include "vcl/StandardClasses.h"

#include "vcl/ClassRegistry.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TLabel.h"
#include "vcl/TMainMenu.h"
#include "vcl/TMenuItem.h"
#include "vcl/TPanel.h"

namespace vcl {

const ClassRegistry& StandardClasses() {
  static const auto classes =
      ClassRegistry::Of<TLabel, TEdit, TButton, TPanel, TMainMenu, TMenuItem>();
  return classes;
}

}  // namespace vcl
