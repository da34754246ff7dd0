#pragma once
// The notice and certificate types window ("Notices / Certificates Type"): number
// Text1, Name Text2, Prefix Text10, Start No. Text5, Header Text7, Matter Text8,
// Footer Text9; see FrmTextMaster. Opened from "Notice / Certificates Type" under
// that menu item's rights.

#include "messages/FrmTextMaster.h"

namespace raridi::messages {

FrmTextMaster *createNoticeTypeWindow(QWidget *parent = nullptr);

// The letter master ("Letter Master (E/M/D)"): S. No. Text1, Name Text2, Subject
// Text5, Para 1 Text7, Para 2 Text8, Para 3 Text10, Footer Text9.
FrmTextMaster *createLetterMasterWindow(QWidget *parent = nullptr);

} // namespace raridi::messages
