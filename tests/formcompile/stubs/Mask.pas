{ The masked edit base class, the ancestor of the data-aware edit. }
unit Mask;
{$mode delphi}
interface
uses StdCtrls;
type
  TCustomMaskEdit = class(TCustomEdit);
implementation
end.
