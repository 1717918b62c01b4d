{ The database and transaction components of the FIB+ library. }
unit pFIBDatabase;
{$mode delphi}
interface
uses Classes;
type
  TpFIBTransaction = class;
  TpFIBDatabase = class(TComponent)
  private
    FDefaultTransaction: TpFIBTransaction;
    FDBName: string;
  published
    property DBName: string read FDBName write FDBName;
    property DefaultTransaction: TpFIBTransaction read FDefaultTransaction write FDefaultTransaction;
  end;
  TpFIBTransaction = class(TComponent)
  private
    FDefaultDatabase: TpFIBDatabase;
  published
    property DefaultDatabase: TpFIBDatabase read FDefaultDatabase write FDefaultDatabase;
  end;
implementation
end.
