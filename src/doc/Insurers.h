#pragma once

#include <QString>

#include <span>

// The health insurers a practice bills, each with its code and the short name the
// practice knows it by. Code 0 is no insurer: a statement of self-paying patients, or one
// made before statements named their insurer.
struct CInsurer
{
    int nCode = 0;
    const char16_t* pszShortName = u"";
    const char16_t* pszFullName = u"";
};

class CInsurers
{
public:
    static constexpr int kNone = 0;

    // The seven insurers in the order of their codes (no insurer not among them).
    static std::span<const CInsurer> All();
    // The insurer of that code, or null (kNone and unknown codes).
    static const CInsurer* Find(int nCode);
    static bool IsKnown(int nCode) { return nCode == kNone || Find(nCode) != nullptr; }

    // "111 VZP ČR", or "bez pojišťovny / samoplátci" for kNone; an unknown code by its number.
    static QString Text(int nCode);
    // "111 VZP ČR" without the self-payers' words: empty for kNone (titles, file names).
    static QString ShortText(int nCode);
    static QString NoneText();
};
