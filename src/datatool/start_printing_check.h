#pragma once
// Printings that record their ovals as changes to the printings before them
// (their lines reach the table before an "X0" clears it) and at which a
// search can start loading: where no start-printing row takes the search
// further back, to a printing that starts from nothing, what it lists
// depends on the tables the search before it left.

namespace dovudir {

struct CheckReport;
class RecordSource;

// A warning for each such printing, at its header, naming the searches that
// start loading at it.
void addStartPrintingFindings(const RecordSource& dataFile, CheckReport& report);

}  // namespace dovudir
