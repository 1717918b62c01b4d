unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  DBGrids, DBTables, Buttons;

type
  TfrmORDERS = class(TForm)
    DBGrid1: TDBGrid;
    tblORDERS: TTable;
    dsORDERS: TDataSource;
    btnSave: TBitBtn;
    btnCancel: TBitBtn;
    Panel1: TPanel;
    Panel2: TPanel;
    procedure FormCreate(Sender: TObject);
    procedure tblORDERSAfterOpen(DataSet: TDataSet);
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
  tblORDERS.Open;
end;
procedure TfrmORDERS.tblORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

procedure TfrmORDERS.FormShow(Sender: TObject);
begin
   // Shown without FormState set, the form edits the current record.
   if FormState = dsInactive then
      FormState := dsEdit;
   if FormState = dsEdit then
   with tblORDERS do { read Data from tblORDERS to Edit Controls }
   begin
   end else
   if FormState = dsInsert then
   begin { empty Edit Controls }
   end;
   SetLength(ShownText, 0);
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
   with tblORDERS do { write the changed Edit Controls to tblORDERS }
   begin
      case FormState of
        dsEdit:   Edit;
        dsInsert: Insert;
      end {case};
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
