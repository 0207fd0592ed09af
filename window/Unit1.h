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

class TForm1 : public vcl::TForm {
 public:  // published: bound by name from the layout
  TEdit* Edit1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TButton* Button1 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label10 = nullptr;
  TEdit* Edit2 = nullptr;
  TEdit* Edit3 = nullptr;
  TLabel* Label11 = nullptr;
  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TPanel* Panel3 = nullptr;
  TPanel* Panel4 = nullptr;
  TPanel* Panel5 = nullptr;
  TPanel* Panel6 = nullptr;
  TPanel* Panel7 = nullptr;
  TPanel* Panel8 = nullptr;
  TLabel* Label20 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* N2 = nullptr;

  void Label1Click(TObject* Sender);
  void Label2Click(TObject* Sender);
  void Label3Click(TObject* Sender);
  void Label4Click(TObject* Sender);
  void Label5Click(TObject* Sender);
  void Label6Click(TObject* Sender);
  void Label7Click(TObject* Sender);
  void Label8Click(TObject* Sender);
  void Butt1Click(TObject* Sender);
  void Button1Click(TObject* Sender);
  void N2Click(TObject* Sender);
  void N1Click(TObject* Sender);

  explicit TForm1(TComponent* Owner);

  [[nodiscard]] std::string_view ClassName() const override { return "TForm1"; }

 protected:
  [[nodiscard]] std::string_view LayoutName() const override { return "Unit1.layout"; }
  [[nodiscard]] std::string_view LayoutText() const override;
  [[nodiscard]] const vcl::PublishedTable& PublishedMembers() const override;
};

extern TForm1* Form1;

// The stored layout, compiled into the program from Unit1.layout.
extern const std::string_view Unit1Layout;
