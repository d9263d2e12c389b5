#pragma once
// The encrypted document format's load and save steps around the RTF reader and writer:
// the password is obtained and checked against the container's digest before any text is
// read, every byte after the 42-byte header is deciphered as it is read, and a save
// writes the header plain, enciphers the text and ends with the enciphered digest.
#include "files/TLoadContext.h"
#include "files/TSaveContext.h"

#include <string_view>

enum class PasswordCheck
{
    Verified,
    WrongPassword, // the text does not decipher to RTF
    Damaged,       // it does, but the digest does not match, or the file is too short
    ReadFailed,
};

// Runs the decipherment over the whole open file and compares the digest.
PasswordCheck VerifyEncryptedFile(int fd, int64_t fileSize, std::string_view password);

// The reader of the encrypted format: gets a verified password (the document's own, the
// one published by Save As for this file, the remembered one, or asked), then reads the
// file again from its start, deciphered, with the RTF reader. No password ends the load
// as cancelled; a file that the password opens but whose digest does not match fails as
// damaged, without asking for another password.
bool ReadEncryptedDocument(TLoadContext &context);

// The writer's steps: the header before any RTF text, the digest after the last flush.
void RtfWriteEncryptedHeader(TSaveContext &context);
void RtfWriteEncryptedTrailer(TSaveContext &context);
