#pragma once

#include "catalogue/FunctionName.h"
#include "text/Language.h"

#include <deque>
#include <string>

namespace quorvel {

// One function of a controller. `ID` holds the two identifier bytes and a terminating zero;
// the flags are stored and copied but never tested. The name shares the buffer of its file's
// names (see FunctionName): a record is 24 bytes and copying it allocates nothing.
struct FunctionID_t {
    char ID[3] = {0, 0, 0};
    // The flags before the name share its alignment's padding with the identifier.
    bool Flag1 = false;
    bool Flag2 = false;
    bool Flag3 = false;
    FunctionName Name;
};

// Records in list order: item index of the list box that shows it = element index.
using DequeFunctionID = std::deque<FunctionID_t>;

// One sequence per tab page, in page order.
using Catalogue_t = std::deque<DequeFunctionID>;

// Two records are the same function when their first two identifier bytes are equal.
bool SameFunction(const FunctionID_t& a, const FunctionID_t& b);

// A record with identifier bytes `first`, `second`, an empty name and false flags.
FunctionID_t MakeFunctionID(unsigned char first, unsigned char second);

// The Controller Status entry (bytes 0x00, 0x01) that ends every page, named in the language.
FunctionID_t ControllerStatusEntry(const Language& language);

// The text under which a selected function is listed: "Name [M1]", or "Name [x0x1]" when the
// first identifier byte is zero (both bytes as signed 8-bit decimal numbers).
std::string ItemText(const FunctionID_t& record);

// The identifier part of the item text: "M1", or "x0x1" for a zero first byte.
std::string IdentifierText(const FunctionID_t& record);

// The identifier as a command line or a script can take it back, always on one line: the two
// bytes with every byte outside visible ASCII and a backslash written as "\xHH" ("M1", "\x83\x5C",
// "A\x00"), or IdentifierText's form for a zero first byte ("x0x1").
std::string EscapedIdentifierText(const FunctionID_t& record);

// The first record of the catalogue (lowest page, then first within the page) that is the same
// function as `id`; nullptr when no page lists it.
const FunctionID_t* FindFunction(const Catalogue_t& catalogue, const FunctionID_t& id);

}  // namespace quorvel
