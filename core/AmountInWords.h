#pragma once
// An amount in words, the Indian way (thousands, lakhs, crores), as printed
// on tax invoices, retail invoices and purchase bills:
// 12045.67 -> "Tweleve  Thousand Fourty Five Rupees and Sixty Seven Paise Only."
// The word list and the doubled blanks where pieces meet are the printed
// text of every bill and must stay exactly as they are.

#include "Decimal.h"

#include <QString>

namespace kovra {

// Rupees and paise in words ending in " Only."; the amount is first rounded
// to paise (half away from zero). A negative amount reads "Minus " and its
// size; 100 crore and more has no number words (" Rupees Only.").
QString AmountInWords(Decimal amount);

// The pieces, each for whole numbers of its range; a piece followed by
// nothing ends in a blank ("Twenty ").
QString NumWord(qint64 n);           // 0..10
QString TensInWords(qint64 n);       // below 100
QString HundredsInWords(qint64 n);   // below 1000
QString ThousandsInWords(qint64 n);  // below 1,00,000
QString LakhsInWords(qint64 n);      // below 1,00,00,000
QString CroresInWords(qint64 n);     // below 100,00,00,000

}  // namespace kovra
