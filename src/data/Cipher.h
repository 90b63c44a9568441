#pragma once

#include "data/Errors.h"

#include <QString>

// Enciphering of the suite's stored secrets (the connection settings file and
// two messaging parameters). The format is shared with the suite's other
// products and its installation tool, so it must stay byte for byte:
//   key  = SHA-1 of the pass phrase's UTF-16LE bytes, zero-padded to 24 bytes
//          (their cipher pack runs a 160-bit Rijndael key as AES-192);
//   IV   = the zero block enciphered once with that key;
//   data = the text's UTF-16LE bytes in 8-bit cipher feedback, then Base64.

QString EncryptText(const QString& text, const QString& passPhrase);

// Throws CipherError when the text is not Base64 of a whole number of
// UTF-16 code units, or deciphers to an invalid UTF-16 sequence.
QString DecryptText(const QString& text, const QString& passPhrase);

// The pass phrase of the suite. It is a setting (key "phrase_secrete" of
// section "chiffrement" in horalinea.ini, in the system directory) whose
// default is the value every existing installation was enciphered with.
QString ProgramPassPhrase();
