unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  Buttons,
  uModule1;

type
  TfrmORDERS = class(TForm)
    Label0: TLabel;
    edtID: TEdit;
    Label2: TLabel;
    edtPRICE: TEdit;
    Label3: TLabel;
    edtNOTE: TEdit;
    btnSave: TBitBtn;
    btnCancel: TBitBtn;
    Panel1: TPanel;
    Panel2: TPanel;
    ScrollBox: TScrollBox;
    procedure FormCreate(Sender: TObject);
    procedure qryORDERSAfterOpen(DataSet: TDataSet);
    procedure FormShow(Sender: TObject);
    procedure btnSaveClick(Sender: TObject);
    procedure btnCancelClick(Sender: TObject);
  private
    { private declarations }
  public
    { public declarations }
     FormState: TDataSetState;
     ShownText: array of string; // what each text control showed
  end;
var
  frmORDERS: TfrmORDERS;

implementation

{$R *.DFM}

procedure TfrmORDERS.FormCreate(Sender: TObject);
begin
  Module1.qryORDERS.Open;
end;
procedure TfrmORDERS.qryORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

procedure TfrmORDERS.FormShow(Sender: TObject);
begin
   // Shown without FormState set, the form edits the current record.
   if FormState = dsInactive then
      FormState := dsEdit;
   if FormState = dsEdit then
   with Module1.qryORDERS do { read Data from qryORDERS to Edit Controls }
   begin
      edtID.Text := FieldByName('ID').AsString;
      edtPRICE.Text := FieldByName('PRICE').AsString;
      edtNOTE.Text := FieldByName('NOTE').AsString;
   end else
   if FormState = dsInsert then
   begin { empty Edit Controls }
      edtID.Text := '';
      edtPRICE.Text := '';
      edtNOTE.Text := '';
   end;
   SetLength(ShownText, 3);
   ShownText[0] := edtID.Text;
   ShownText[1] := edtPRICE.Text;
   ShownText[2] := edtNOTE.Text;
end;

// Writes Text into Field when it differs from Shown, what its control showed:
// an untouched field keeps its exact value, NULL included, even one its
// control cannot hold (a memo of binary data shows up to its first zero
// byte), and a cleared field that may be NULL becomes NULL.
procedure SaveText(Field: TField; const Text, Shown: string);
begin
   if Text = Shown then
      Exit;
   if (Text = '') and not Field.Required then
      Field.Clear
   else
      Field.AsString := Text;
end;

procedure TfrmORDERS.btnSaveClick(Sender: TObject);
begin
   with Module1.qryORDERS do { write the changed Edit Controls to qryORDERS }
   begin
      case FormState of
        dsEdit:   Edit;
        dsInsert: Insert;
      end {case};
      SaveText(FieldByName('ID'), edtID.Text, ShownText[0]);
      SaveText(FieldByName('PRICE'), edtPRICE.Text, ShownText[1]);
      SaveText(FieldByName('NOTE'), edtNOTE.Text, ShownText[2]);
      UpdateRecord; // the data-aware controls hand over what the user changed in them
      if Modified then
         Post
      else
         Cancel; // nothing changed: nothing is written
   end;
   Close;
end;
procedure TfrmORDERS.btnCancelClick(Sender: TObject);
begin
   FormState := dsInActive;
   Close;
end;
end.
