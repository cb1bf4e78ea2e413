#pragma once

// Key of an input plugin's operations; each operation class fixes its own value. 2 is no
// operation.
enum eOperationType
{
    eOperation_None = 0,           // COperationBase: accepts touches, does nothing
    eOperation_Game = 1,           // the swap (the tap in a Fuben stage)
    eOperation_ToolsSpone = 3,     // hits one tapped piece
    eOperation_ToolsExchange = 4,  // swaps any two tapped pieces
    eOperation_ToolsBuff = 5,      // gives a tapped plain piece a special buff
    eOperation_ToolsAddSteps = 6,  // five more steps
    eOperation_ToolsAddEffect = 7, // raises the effect count of one colour
};
