// Telling a JPEG that ends early or turns to stray bytes part way from a whole one, without decoding it.
#pragma once

// False when the file is a JPEG whose markers do not lead, inside the file, from its start marker
// through its segments and scans to its end-of-image marker: it was cut short, or bytes of no
// picture stand where its data should go on. Some versions of the picture decoder fill in what
// such a file lacks and report a whole picture. True for any other file, which the decoder alone
// judges: the PNG decoder finds a cut or spoilt file itself.
bool isWholePicture(const char* path);
