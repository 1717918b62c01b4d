{ Panels as far as generated forms use them. }
unit ExtCtrls;
{$mode delphi}
interface
uses Classes, Controls;
type
  TBevelCut = (bvNone, bvLowered, bvRaised, bvSpace);
  TBorderWidth = 0..MaxInt;

  TCustomPanel = class(TCustomControl)
  private
    FBevelInner, FBevelOuter: TBevelCut;
    FBorderWidth: TBorderWidth;
  published
    property Align;
    property BevelInner: TBevelCut read FBevelInner write FBevelInner default bvNone;
    property BevelOuter: TBevelCut read FBevelOuter write FBevelOuter default bvRaised;
    property BorderWidth: TBorderWidth read FBorderWidth write FBorderWidth default 0;
    property Caption;
    property TabOrder;
  end;
  TPanel = class(TCustomPanel);
implementation
end.
