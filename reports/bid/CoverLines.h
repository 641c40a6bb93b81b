// The lines every cover page prints: the total amount in figures and in Korean words, and the
// bid name split over the two lines of its memo.
#pragma once

#include <string>
#include <vector>

class TCoverReport;
class TGlobal;
class TRpMemo;
class TSQLiteTable;

// The TOTALCOST of the table's current row as a number; NULL counts as 0.
long double CoverTotal(const TSQLiteTable& table);

// "(￦ " + the total with thousands separators, all its digits, no decimals, rounded half away
// from zero (a zero total shows no number) + ")".
std::string CoverAmountFigures(long double total);

// The total in Korean words + "원정": the words of the figures' digits; a negative total reads
// "마이너스 " and the words of its magnitude; a zero total reads "원정" alone.
std::string CoverAmountWords(long double total);

// Both amount lines of a cover. A total no amount can be (not finite, or beyond the 64-bit range
// of whole won) raises EAmountRange before either line is set, naming the cover's line: the
// amount of `line` (a part's name; none on the bid's cover), "입찰 금액".
void SetCoverAmount(TCoverReport& cover, long double total, const std::string& line);

// The bid name on one line when it is shorter than 50 bytes (code page 949); otherwise the
// first 51 bytes (50 when byte 51 begins a double-byte character) and the rest, so that no
// character is cut or printed twice.
std::vector<std::string> CoverBidNameLines(const std::string& bidName);
void SetCoverBidName(TRpMemo& memo, const std::string& bidName);

// The lines every cover takes from the bid header, as they print: the management number, the bid
// name, the company and its chief.
void SetCoverBidLines(TCoverReport& cover, const TGlobal& global);
