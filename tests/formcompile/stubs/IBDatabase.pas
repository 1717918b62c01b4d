{ The database and transaction components of the InterBase Express library. }
unit IBDatabase;
{$mode delphi}
interface
uses Classes;
type
  TIBTransaction = class;
  TIBDatabase = class(TComponent)
  private
    FDefaultTransaction: TIBTransaction;
    FDatabaseName: string;
  published
    property DatabaseName: string read FDatabaseName write FDatabaseName;
    property DefaultTransaction: TIBTransaction read FDefaultTransaction write FDefaultTransaction;
  end;
  TIBTransaction = class(TComponent)
  private
    FDefaultDatabase: TIBDatabase;
  published
    property DefaultDatabase: TIBDatabase read FDefaultDatabase write FDefaultDatabase;
  end;
implementation
end.
