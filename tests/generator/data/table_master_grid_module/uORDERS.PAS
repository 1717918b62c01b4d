unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  DBGrids,
  uModule1;

type
  TfrmORDERS = class(TForm)
    DBGrid1: TDBGrid;
    DBNavigator1: TDBNavigator;
    Panel1: TPanel;
    Panel2: TPanel;
    DBNavigator2: TDBNavigator;
    Panel3: TPanel;
    DBGrid2: TDBGrid;
    procedure FormCreate(Sender: TObject);
    procedure tblORDERSAfterOpen(DataSet: TDataSet);
  private
    { private declarations }
  public
    { public declarations }
  end;
var
  frmORDERS: TfrmORDERS;

implementation

{$R *.DFM}

procedure TfrmORDERS.FormCreate(Sender: TObject);
begin
  Module1.tblORDERS.Open;
  Module1.tblITEMS.Open;
end;
procedure TfrmORDERS.tblORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

end.
