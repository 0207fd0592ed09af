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
