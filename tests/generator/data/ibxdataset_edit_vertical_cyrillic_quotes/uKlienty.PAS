unit uKlienty;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  IBDatabase, IBCustomDataSet, Buttons;

type
  TfrmKlienty = class(TForm)
    Label0: TLabel;
    edtKod: TEdit;
    Label1: TLabel;
    edtImya: TEdit;
    Label2: TLabel;
    edtONEIL: TEdit;
    IBDatabase1: TIBDatabase;
    IBTransaction1: TIBTransaction;
    qryKlienty: TIBDataset;
    dsKlienty: TDataSource;
    btnSave: TBitBtn;
    btnCancel: TBitBtn;
    Panel1: TPanel;
    Panel2: TPanel;
    ScrollBox: TScrollBox;
    procedure FormCreate(Sender: TObject);
    procedure qryKlientyAfterOpen(DataSet: TDataSet);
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
  frmKlienty: TfrmKlienty;

implementation

{$R *.DFM}

procedure TfrmKlienty.FormCreate(Sender: TObject);
begin
  qryKlienty.Open;
end;
procedure TfrmKlienty.qryKlientyAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

procedure TfrmKlienty.FormShow(Sender: TObject);
begin
   // Shown without FormState set, the form edits the current record.
   if FormState = dsInactive then
      FormState := dsEdit;
   if FormState = dsEdit then
   with qryKlienty do { read Data from qryKlienty to Edit Controls }
   begin
      edtKod.Text := FieldByName('Код').AsString;
      edtImya.Text := FieldByName('Имя').AsString;
      edtONEIL.Text := FieldByName('O''NEIL').AsString;
   end else
   if FormState = dsInsert then
   begin { empty Edit Controls }
      edtKod.Text := '';
      edtImya.Text := '';
      edtONEIL.Text := '';
   end;
   SetLength(ShownText, 3);
   ShownText[0] := edtKod.Text;
   ShownText[1] := edtImya.Text;
   ShownText[2] := edtONEIL.Text;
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

procedure TfrmKlienty.btnSaveClick(Sender: TObject);
begin
   with qryKlienty do { write the changed Edit Controls to qryKlienty }
   begin
      case FormState of
        dsEdit:   Edit;
        dsInsert: Insert;
      end {case};
      SaveText(FieldByName('Код'), edtKod.Text, ShownText[0]);
      SaveText(FieldByName('Имя'), edtImya.Text, ShownText[1]);
      SaveText(FieldByName('O''NEIL'), edtONEIL.Text, ShownText[2]);
      UpdateRecord; // the data-aware controls hand over what the user changed in them
      if Modified then
         Post
      else
         Cancel; // nothing changed: nothing is written
   end;
   Close;
end;
procedure TfrmKlienty.btnCancelClick(Sender: TObject);
begin
   FormState := dsInActive;
   Close;
end;
end.
