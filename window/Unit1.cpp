#include "window/Unit1.h"

#include "rules/SegmentCode.h"
#include "vcl/Dialogs.h"

using rules::ClearCaption;
using rules::CodeTexts;
using rules::SegmentColor;
using rules::ToggleCaption;

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

std::string_view TForm1::LayoutText() const {
  return Unit1Layout;
}

const vcl::PublishedTable& TForm1::PublishedMembers() const {
  static const vcl::Published<TForm1> table = vcl::Published<TForm1>()
                                                  .Field("Edit1", &TForm1::Edit1)
                                                  .Field("Label1", &TForm1::Label1)
                                                  .Field("Label2", &TForm1::Label2)
                                                  .Field("Label3", &TForm1::Label3)
                                                  .Field("Label4", &TForm1::Label4)
                                                  .Field("Label5", &TForm1::Label5)
                                                  .Field("Label6", &TForm1::Label6)
                                                  .Field("Label7", &TForm1::Label7)
                                                  .Field("Label8", &TForm1::Label8)
                                                  .Field("Button1", &TForm1::Button1)
                                                  .Field("Label9", &TForm1::Label9)
                                                  .Field("Label10", &TForm1::Label10)
                                                  .Field("Edit2", &TForm1::Edit2)
                                                  .Field("Edit3", &TForm1::Edit3)
                                                  .Field("Label11", &TForm1::Label11)
                                                  .Field("Panel1", &TForm1::Panel1)
                                                  .Field("Panel2", &TForm1::Panel2)
                                                  .Field("Panel3", &TForm1::Panel3)
                                                  .Field("Panel4", &TForm1::Panel4)
                                                  .Field("Panel5", &TForm1::Panel5)
                                                  .Field("Panel6", &TForm1::Panel6)
                                                  .Field("Panel7", &TForm1::Panel7)
                                                  .Field("Panel8", &TForm1::Panel8)
                                                  .Field("Label20", &TForm1::Label20)
                                                  .Field("MainMenu1", &TForm1::MainMenu1)
                                                  .Field("Help1", &TForm1::Help1)
                                                  .Field("N1", &TForm1::N1)
                                                  .Field("N2", &TForm1::N2)
                                                  .Method("Label1Click", &TForm1::Label1Click)
                                                  .Method("Label2Click", &TForm1::Label2Click)
                                                  .Method("Label3Click", &TForm1::Label3Click)
                                                  .Method("Label4Click", &TForm1::Label4Click)
                                                  .Method("Label5Click", &TForm1::Label5Click)
                                                  .Method("Label6Click", &TForm1::Label6Click)
                                                  .Method("Label7Click", &TForm1::Label7Click)
                                                  .Method("Label8Click", &TForm1::Label8Click)
                                                  .Method("Butt1Click", &TForm1::Butt1Click)
                                                  .Method("Button1Click", &TForm1::Button1Click)
                                                  .Method("N2Click", &TForm1::N2Click)
                                                  .Method("N1Click", &TForm1::N1Click);
  return table;
}

// Cell i and segment i share handler i; it toggles the cell, whoever sent it. The outputs follow
// on the next paint.
void TForm1::Label1Click(TObject* /*Sender*/) {
  Label1->SetCaption(ToggleCaption(Label1->Caption()));
}
void TForm1::Label2Click(TObject* /*Sender*/) {
  Label2->SetCaption(ToggleCaption(Label2->Caption()));
}
void TForm1::Label3Click(TObject* /*Sender*/) {
  Label3->SetCaption(ToggleCaption(Label3->Caption()));
}
void TForm1::Label4Click(TObject* /*Sender*/) {
  Label4->SetCaption(ToggleCaption(Label4->Caption()));
}
void TForm1::Label5Click(TObject* /*Sender*/) {
  Label5->SetCaption(ToggleCaption(Label5->Caption()));
}
void TForm1::Label6Click(TObject* /*Sender*/) {
  Label6->SetCaption(ToggleCaption(Label6->Caption()));
}
void TForm1::Label7Click(TObject* /*Sender*/) {
  Label7->SetCaption(ToggleCaption(Label7->Caption()));
}
void TForm1::Label8Click(TObject* /*Sender*/) {
  Label8->SetCaption(ToggleCaption(Label8->Caption()));
}

// The window's paint handler: every paint recomputes the code boxes and segment colours from the
// captions. Its writes repaint only the boxes and segments that change, never the window.
void TForm1::Butt1Click(TObject* /*Sender*/) {
  const auto codes =
      CodeTexts({Label1->Caption(), Label2->Caption(), Label3->Caption(), Label4->Caption(),
                 Label5->Caption(), Label6->Caption(), Label7->Caption(), Label8->Caption()});
  Edit1->SetText(codes.Decimal);
  Edit2->SetText(codes.Hexadecimal);
  Edit3->SetText(codes.Binary);
  Panel1->SetColor(SegmentColor(Label1->Caption()));
  Panel2->SetColor(SegmentColor(Label2->Caption()));
  Panel3->SetColor(SegmentColor(Label3->Caption()));
  Panel4->SetColor(SegmentColor(Label4->Caption()));
  Panel5->SetColor(SegmentColor(Label5->Caption()));
  Panel6->SetColor(SegmentColor(Label6->Caption()));
  Panel7->SetColor(SegmentColor(Label7->Caption()));
  Panel8->SetColor(SegmentColor(Label8->Caption()));
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  Label1->SetCaption(std::string(ClearCaption));
  Label2->SetCaption(std::string(ClearCaption));
  Label3->SetCaption(std::string(ClearCaption));
  Label4->SetCaption(std::string(ClearCaption));
  Label5->SetCaption(std::string(ClearCaption));
  Label6->SetCaption(std::string(ClearCaption));
  Label7->SetCaption(std::string(ClearCaption));
  Label8->SetCaption(std::string(ClearCaption));
}

void TForm1::N2Click(TObject* /*Sender*/) {
  Close();
}

void TForm1::N1Click(TObject* /*Sender*/) {
  vcl::ShowMessage("Привет всем!\r\nПриятной работы\r\nот Нурвеля");
}
