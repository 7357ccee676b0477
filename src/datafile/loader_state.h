#pragma once
// The printing loader's state between calls.

#include <cstdint>

#include "datafile/frame_skips.h"
#include "text/cp865.h"

namespace dovudir {

struct LoaderState {
    Text currentLine;           // the decoded line read last by either reader, position lines apart
    Text lastLocatedValue;      // the value whose block was looked for last, by the search or the viewer
    bool blockFound = false;    // lastLocatedValue has a block, at blockStart
    std::uint32_t blockStart = 0;
    std::uint32_t readPos = 0;
    std::uint32_t frameReadPos = 0;
    int printingNumber = 0;     // 9999 at the end of the block
    Text printingLabel;
    Text nextLabel;
    int nextNumber = 0;
    int skipTarget = 0;
    bool searching = false;     // a search drives the pass: headers report its progress
    // The block's lines are kept for the next pass while the file is
    // unchanged; a process that makes one pass only would never read them.
    bool keepBlockLines = true;
    int infoLineCount = 0;
    // A text holding "/" may have reached the sheets' ovals since they were
    // last tidied; tidying texts that hold none changes nothing.
    bool ovalsToTidy = true;
    // False only where the sheets' ovals provably hold no "/", and so no
    // second state: a printing that writes none after the table is cleared.
    bool ovalsMayHoldSlash = true;
    // False only where no text of the sheets' ovals provably holds "//" or
    // is a lone "/", the texts a tidy-up changes: then it would change nothing.
    bool ovalsMayBeUntidy = true;
    int sheetCount = 0;
    int specialCount = 0;
    Text frameSetWanted;
    Text frameSetName;
    Text frameSetLoaded;
    bool useSheetBFrames = false;  // the setting's sheet B stands for sheet A too
    bool frameResumePending = false;  // the frame reader starts from frameResumeLine
    Text frameResumeLine;
    int frameSheetCount = 0;
    int marginSide = 0;
    FrameSkips frameSkips;  // the frame reader's skips to a setting, while the file is unchanged
};

}  // namespace dovudir
