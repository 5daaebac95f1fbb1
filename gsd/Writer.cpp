/*
 * Turns a GsdDocument into the text of a GSD file. WriteGSDContent writes the general section, the
 * user parameter data with its length, the maximum lengths and the module statement, in that
 * order, and GSDContent collects the result in a string. ModuleIdentifierBytes and
 * UserPrmDataBytes give the encoded bytes without the text around them. Ranges are not checked
 * here, so the document must be within its limits beforehand.
 */
#include "gsd/Writer.h"

#include "selection/ByteRule.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace quorvel {

namespace {

// The format's own line end, whatever the stream's mode or the platform.
constexpr const char* Eol = "\r\n";

// Lines 5 to 48 of the general section, after the vendor and model lines.
constexpr const char* GeneralSectionTail[] = {
    "Revision = \"1.0\"",
    nullptr,  // the ident number line, written from IdentNumberValue
    "Protocol_Ident = 0",
    "Station_Type = 0",
    "FMS_supp = 0",
    "Hardware_Release = \"1.0\"",
    "Software_Release = \"1.0\"",
    "Redundancy = 0",
    "Repeater_Ctrl_Sig = 0",
    "24V_Pins = 0",
    "Implementation_Type = \"ASIC_solution\"",
    "Slave_Family = 0   ; General",
    "",
    ";Bitmap_Device = \"ZELK1\"",
    ";Bitmap_Diag   = \"ZELK1D\"",
    ";Bitmap_SF     = \"ZELK1S\"",
    "",
    "Max_Diag_Data_Len = 8",
    "Auto_Baud_supp = 1",
    "9.6_supp = 1",
    "19.2_supp = 1",
    "93.75_supp = 1",
    "187.5_supp = 1",
    "500_supp = 1",
    "1.5M_supp = 1",
    "3M_supp = 1",
    "6M_supp = 1",
    "12M_supp = 1",
    "MaxTsdr_9.6 = 60",
    "MaxTsdr_19.2 = 60",
    "MaxTsdr_93.75 = 60",
    "MaxTsdr_187.5 = 60",
    "MaxTsdr_500 = 100",
    "MaxTsdr_1.5M = 150",
    "MaxTsdr_3M = 250",
    "MaxTsdr_6M = 450",
    "MaxTsdr_12M = 800",
    "",
    "Freeze_Mode_supp = 1",
    "Sync_Mode_supp = 1",
    "Set_Slave_Add_supp = 0",
    "Min_Slave_Intervall = 1",
    "Modular_Station = 1",
    "Max_Module = 1",
};

// ",0xHH" for one byte value taken as unsigned (0 to 255): never widened past two digits.
std::string HexByte(unsigned char value)
{
    // The result takes five characters and the terminator, so the buffer has room to spare; 10
    // gives ",0x0A". WriteIdentifierBytes counts on the width of five.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, ",0x%02X", static_cast<unsigned>(value));
    return buffer;
}

// The bytes of `words` words of `kind` (5 input, 6 output, 7 input and output): one 0xkF per
// 16 words and, for a remainder r, one 0xkR with R = r - 1.
void AppendIdentifierGroup(std::vector<unsigned char>& bytes, unsigned kind, long long words)
{
    while (words > 0) {
        // The low four bits hold the word count less one, so a byte covers 1 to 16 words. With
        // kind 5, 20 words give 0x5F for 16 and 0x53 for the other 4; zero words add nothing.
        const long long m = std::min(words, 16LL);
        bytes.push_back(static_cast<unsigned char>((kind << 4) | static_cast<unsigned>(m - 1)));
        words -= m;
    }
}

// The user parameter data line(s): the four fixed bytes, then one identifier pair per function;
// a continuation before pair 4, 11, 18, ...
void WriteUserPrmData(std::ostream& out, const GsdDocument& document)
{
    const std::vector<unsigned char> bytes = UserPrmDataBytes(document);
    // HexByte starts with a comma, which the first value must not have. Reading bytes 0 to 3 needs
    // no size test because UserPrmDataBytes starts with four fixed bytes.
    out << "User_Prm_Data=" << HexByte(bytes[0]).substr(1);
    for (std::size_t i = 1; i < 4; ++i) out << HexByte(bytes[i]);
    for (std::size_t i = 4, pair = 0; i + 1 < bytes.size(); i += 2, ++pair) {
        // The backslash is written before a pair that is sure to follow, so the data never ends in
        // a continuation. Twelve pairs are split into lines of 4, 7 and 1.
        if (pair >= 4 && (pair - 4) % 7 == 0) out << '\\' << Eol;
        out << HexByte(bytes[i]) << HexByte(bytes[i + 1]);
    }
    out << Eol;
}

}  // namespace

void WriteGeneralSection(std::ostream& out, std::string_view description)
{
    out << "; General Information:" << Eol;
    out << "#Profibus_DP" << Eol;
    out << "Vendor_Name = " << VendorNameValue << Eol;
    out << "Model_Name = \"" << description << '"' << Eol;
    for (const char* line : GeneralSectionTail) {
        // The null entry holds the place of the ident number line, which keeps it between Revision
        // and Protocol_Ident.
        if (line == nullptr)
            out << "Ident_Number = " << IdentNumberValue << Eol;
        else
            out << line << Eol;
    }
}

std::vector<unsigned char> ModuleIdentifierBytes(const GsdDocument& document)
{
    const long long C = document.ConnectedControllers;
    // WriteGSDContent writes these two bytes as literal text and the groups in this same order, so
    // both places must change together. With 2 controllers, 3 input functions, no output functions
    // and 1 demand data, the result is 0x10, 0x30, 0x55, 0x72.
    std::vector<unsigned char> bytes = {0x10, 0x30};
    AppendIdentifierGroup(bytes, 5, C * static_cast<long long>(document.InputParams.size()));
    AppendIdentifierGroup(bytes, 6, C * static_cast<long long>(document.OutputParams.size()));
    AppendIdentifierGroup(bytes, 7, 3LL * document.NumberOfDemandData);
    return bytes;
}

std::vector<unsigned char> UserPrmDataBytes(const GsdDocument& document)
{
    // DecodeUserPrmData reads the third and fourth bytes as the high and low half of the
    // controller count. The high half is fixed at 0 here, so the count must fit in one byte.
    std::vector<unsigned char> bytes = {0x00, 0x01, 0x00,
                                        static_cast<unsigned char>(document.ConnectedControllers)};
    // Input functions have to come first: nothing in the data marks the direction, and
    // DecodeUserPrmData splits the pairs by position alone.
    for (const DequeFunctionID* list : {&document.InputParams, &document.OutputParams}) {
        for (const FunctionID_t& function : *list) {
            bytes.push_back(static_cast<unsigned char>(function.ID[0]));
            bytes.push_back(static_cast<unsigned char>(function.ID[1]));
        }
    }
    return bytes;
}

void WriteIdentifierBytes(std::ostream& out, char kind, long long& column, long long words)
{
    std::vector<unsigned char> bytes;
    AppendIdentifierGroup(bytes, static_cast<unsigned>(kind - '0'), words);
    for (const unsigned char byte : bytes) {
        // Tested before the byte is written, so the backslash still fits on the line. The count
        // restarts at 1 without the byte that opens the new line, which lets a continuation line
        // hold 16 bytes: 1 + 15 * 5 = 76, and one more would give 81.
        column += 5;
        if (column > 78) {
            out << '\\' << Eol;
            column = 1;
        }
        out << HexByte(byte);
    }
}

void WriteGSDContent(std::ostream& out, const GsdDocument& document)
{
    const long long nIn = static_cast<long long>(document.InputParams.size());
    const long long nOut = static_cast<long long>(document.OutputParams.size());
    const long long C = document.ConnectedControllers;
    const long long D = document.NumberOfDemandData;

    WriteGeneralSection(out, document.Description);

    // Must equal the number of bytes WriteUserPrmData puts out, since DecodeUserPrmData rejects a
    // mismatch. Three input and two output functions give 4 + 2 * 5 = 14.
    out << "User_Prm_Data_Len=" << 4 + 2 * (nIn + nOut) << Eol;
    WriteUserPrmData(out, document);

    const long long inputLength = InputByteCount(nIn, C, D);
    const long long outputLength = OutputByteCount(nOut, C, D);
    out << "Max_Input_Len=" << inputLength << Eol;
    out << "Max_Output_Len=" << outputLength << Eol;
    out << "Max_Data_Len=" << inputLength + outputLength << Eol;

    // "Module=\"" + description + "\" 0x10,0x30" holds 19 characters beside the description.
    out << "Module=\"" << document.Description << "\" 0x10,0x30";
    // The three calls below share this count by reference, so lines wrap across the groups as if
    // they were one list. A description of 20 bytes starts it at 39, leaving room for 7 more bytes
    // on the first line.
    long long column = 19 + static_cast<long long>(document.Description.size());
    WriteIdentifierBytes(out, '5', column, C * nIn);
    WriteIdentifierBytes(out, '6', column, C * nOut);
    WriteIdentifierBytes(out, '7', column, 3 * D);
    out << Eol;

    out << "Endmodule" << Eol;
}

// The string already holds CR LF line ends, so it should be stored in binary mode; a text-mode
// stream on Windows would add a second CR to each.
std::string GSDContent(const GsdDocument& document)
{
    std::ostringstream out;
    WriteGSDContent(out, document);
    return out.str();
}

}  // namespace quorvel
