/*
 * Builds, compares, prints and looks up function records, which are identified by the two bytes in
 * `ID` alone. FindFunction matches through SameFunction, so names and flags play no part. The text
 * functions branch on a zero first byte, as ControllerStatusEntry sets.
 */
#include "catalogue/FunctionID.h"

#include "text/Escape.h"

#include <cstring>

namespace quorvel {

bool SameFunction(const FunctionID_t& a, const FunctionID_t& b)
{
    return a.ID[0] == b.ID[0] && a.ID[1] == b.ID[1];
}

FunctionID_t MakeFunctionID(unsigned char first, unsigned char second)
{
    FunctionID_t record;
    record.ID[0] = static_cast<char>(first);
    record.ID[1] = static_cast<char>(second);
    record.ID[2] = 0;
    return record;
}

FunctionID_t ControllerStatusEntry(const Language& language)
{
    FunctionID_t record = MakeFunctionID(0x00, 0x01);
    record.Name = language.Pick("Controller Status", "コントローラステータス");
    return record;
}

std::string IdentifierText(const FunctionID_t& record)
{
    // The bound of 2 drops a zero second byte: 'A', 0 gives "A". With a zero first byte, 0x00,
    // 0xFF gives "x0x-1".
    if (record.ID[0] != 0) return std::string(record.ID, ::strnlen(record.ID, 2));
    // A zero first byte leaves no printable identifier: show both bytes as signed numbers.
    return "x" + std::to_string(static_cast<int>(static_cast<signed char>(record.ID[0]))) + "x" +
           std::to_string(static_cast<int>(static_cast<signed char>(record.ID[1])));
}

std::string EscapedIdentifierText(const FunctionID_t& record)
{
    if (record.ID[0] == 0) return IdentifierText(record);
    // The explicit length keeps a zero second byte, which a view built from the pointer alone
    // would lose.
    return EscapeOutsideVisibleAscii(std::string_view(record.ID, 2));
}

std::string ItemText(const FunctionID_t& record)
{
    return record.Name + " [" + IdentifierText(record) + "]";
}

const FunctionID_t* FindFunction(const Catalogue_t& catalogue, const FunctionID_t& id)
{
    for (const DequeFunctionID& page : catalogue) {
        for (const FunctionID_t& record : page) {
            // The pointer refers into `catalogue` itself and dangles once that record is erased.
            if (SameFunction(record, id)) return &record;
        }
    }
    return nullptr;
}

}  // namespace quorvel
