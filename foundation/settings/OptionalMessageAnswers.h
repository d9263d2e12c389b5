#pragma once
// The remembered answers of the optional messages, one byte per entry: a value with
// bit 7 set means "do not show, answer with the button whose bit number is in bits
// 0-6"; any other value means show the message.
#include <cstdint>

class TSettingsStorage;

constexpr uint8_t kRememberedAnswerFlag = 0x80;

// entry must be 0 to kOptionalMessageCount - 1.
uint8_t GetOptionalMessageAnswer(int32_t entry);
void SetOptionalMessageAnswer(int32_t entry, uint8_t answer);

// The setting "OptMsg" of the current section: byte pairs (entry, answer) in hexadecimal.
// Reading replaces every answer; a value with an odd number of bytes is ignored and pairs
// naming an unknown entry are skipped. Writing stores one pair per non-zero answer and
// writes nothing when there is none.
void ReadOptionalMessageAnswers(TSettingsStorage &settings);
void WriteOptionalMessageAnswers(TSettingsStorage &settings);
