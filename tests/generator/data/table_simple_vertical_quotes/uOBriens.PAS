unit uOBriens;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  DBTables;

type
  TfrmOBriens = class(TForm)
    Label0: TLabel;
    edtNAME: TDBEdit;
    Label1: TLabel;
    edtAB: TDBEdit;
    tblOBriens: TTable;
    dsOBriens: TDataSource;
    DBNavigator1: TDBNavigator;
    Panel1: TPanel;
    Panel2: TPanel;
    ScrollBox: TScrollBox;
    procedure FormCreate(Sender: TObject);
    procedure tblOBriensAfterOpen(DataSet: TDataSet);
  private
    { private declarations }
  public
    { public declarations }
  end;
var
  frmOBriens: TfrmOBriens;

implementation

{$R *.DFM}

procedure TfrmOBriens.FormCreate(Sender: TObject);
begin
  tblOBriens.Open;
end;
procedure TfrmOBriens.tblOBriensAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

end.
