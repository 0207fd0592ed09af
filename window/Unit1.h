#pragma once
// The main window: the eight bit cells, the segment figure, the three code boxes, the reset button
// and the menu, all built from the stored layout Unit1.layout. The byte lives only in the captions
// of Label1..Label8; every paint of the window refreshes the code boxes and segments from them.

#include <string_view>

#include "vcl/Published.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"
#include "vcl/TLabel.h"
#include "vcl/TMainMenu.h"
#include "vcl/TMenuItem.h"
#include "vcl/TPanel.h"

using vcl::TButton;
using vcl::TComponent;
using vcl::TEdit;
using vcl::TLabel;
using vcl::TMainMenu;
using vcl::TMenuItem;
using vcl::TObject;
using vcl::TPanel;

// TForm1's published fields and methods, in declaration order. The layout binds its components
// to the fields and its events to the methods by these names.
// clang-format off
#define TFORM1_PUBLISHED(field, method) \
  field(TEdit, Edit1) \
  field(TLabel, Label1) \
  field(TLabel, Label2) \
  field(TLabel, Label3) \
  field(TLabel, Label4) \
  field(TLabel, Label5) \
  field(TLabel, Label6) \
  field(TLabel, Label7) \
  field(TLabel, Label8) \
  field(TButton, Button1) \
  field(TLabel, Label9) \
  field(TLabel, Label10) \
  field(TEdit, Edit2) \
  field(TEdit, Edit3) \
  field(TLabel, Label11) \
  field(TPanel, Panel1) \
  field(TPanel, Panel2) \
  field(TPanel, Panel3) \
  field(TPanel, Panel4) \
  field(TPanel, Panel5) \
  field(TPanel, Panel6) \
  field(TPanel, Panel7) \
  field(TPanel, Panel8) \
  field(TLabel, Label20) \
  field(TMainMenu, MainMenu1) \
  field(TMenuItem, Help1) \
  field(TMenuItem, N1) \
  field(TMenuItem, N2) \
  method(Label1Click) \
  method(Label2Click) \
  method(Label3Click) \
  method(Label4Click) \
  method(Label5Click) \
  method(Label6Click) \
  method(Label7Click) \
  method(Label8Click) \
  method(Butt1Click) \
  method(Button1Click) \
  method(N2Click) \
  method(N1Click)
// clang-format on

class TForm1 : public vcl::TForm {
  VCL_CLASS(TForm1)
  VCL_PUBLISHED(TForm1, TFORM1_PUBLISHED)

 public:
  explicit TForm1(TComponent* Owner);

 protected:
  [[nodiscard]] std::string_view LayoutName() const override { return "Unit1.layout"; }
  [[nodiscard]] std::string_view LayoutText() const override;
};

extern TForm1* Form1;

// The stored layout, compiled into the program from Unit1.layout.
extern const std::string_view Unit1Layout;
