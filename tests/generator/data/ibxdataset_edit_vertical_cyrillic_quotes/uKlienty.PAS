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
end;

// Writes Text into Field when it differs from the field's own text, which the
// form showed: an untouched field keeps its exact value, NULL included, and a
// cleared field that may be NULL becomes NULL.
procedure SaveText(Field: TField; const Text: string);
begin
   if Text = Field.AsString then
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
      SaveText(FieldByName('Код'), edtKod.Text);
      SaveText(FieldByName('Имя'), edtImya.Text);
      SaveText(FieldByName('O''NEIL'), edtONEIL.Text);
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
