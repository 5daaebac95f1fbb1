#include "selection/ByteRule.h"

#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();

// a * b, saturated to the 64-bit range: a count built from absurd inputs stays a (huge) count.
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) == (b < 0)) ? Int64Max : Int64Min;
    return r;
}

// a + b, saturated to the 64-bit range.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return (b > 0) ? Int64Max : Int64Min;
    return r;
}

// a − b, saturated to the 64-bit range.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) return (b < 0) ? Int64Max : Int64Min;
    return r;
}

// 2·C·n + 6·D + fixed, the byte count of one direction.
std::int64_t ByteCount(std::int64_t n, std::int64_t controllers, std::int64_t demandData,
                       std::int64_t fixed)
{
    const std::int64_t functions = SaturatingMul(SaturatingMul(2, controllers), n);
    const std::int64_t requests = SaturatingMul(6, demandData);
    return SaturatingAdd(SaturatingAdd(functions, requests), fixed);
}

// True when `used` + `more` passes the limit of one direction.
bool Exceeds(std::int64_t used, std::int64_t more)
{
    return SaturatingAdd(used, more) > MaxBytesPerDirection;
}

}  // namespace

std::int64_t InputByteCount(std::int64_t nIn, std::int64_t controllers, std::int64_t demandData)
{
    return ByteCount(nIn, controllers, demandData, 2);
}

std::int64_t OutputByteCount(std::int64_t nOut, std::int64_t controllers, std::int64_t demandData)
{
    return ByteCount(nOut, controllers, demandData, 1);
}

ByteState ComputeByteState(std::int64_t nIn, std::int64_t nOut, std::int64_t controllers,
                           std::int64_t demandData, std::int64_t selectedOnPage)
{
    const std::int64_t C = controllers;
    const std::int64_t D = demandData;
    const std::int64_t S = selectedOnPage;
    ByteState state;  // both Add buttons enabled, both flags true

    // The function limit counts the page items that an Add would bring in.
    if (SaturatingAdd(SaturatingAdd(nIn, nOut), S) > MaxSelectedFunctions) {
        state.AddToInputEnabled = false;
        state.AddToOutputEnabled = false;
    }

    const std::int64_t I = InputByteCount(nIn, C, D);
    const std::int64_t O = OutputByteCount(nOut, C, D);
    state.InputBytes = I;
    state.OutputBytes = O;

    // One more request adds six bytes to each direction; one more controller adds one word per
    // selected function.
    if (Exceeds(I, 6) || Exceeds(O, 6)) state.CanIncreaseDemandData = false;
    if (Exceeds(I, SaturatingMul(2, nIn)) || Exceeds(O, SaturatingMul(2, nOut)))
        state.CanIncreaseControllers = false;

    // Largest D: the room each direction leaves beside its functions and fixed bytes, in
    // requests of six bytes. The room is 160 − (2·C·n + fixed), i.e. 160 − (I − 6·D). A side
    // already past the limit has a negative room and sets no bound at all (so 80 inputs with
    // C = 1, room −2, leave the bound to the output side: 159 / 6 = 26, clamped to 10). A
    // non-negative room is divided rounding down, so a room of 0 to 5 gives 0.
    std::int64_t maxDemand = MaxDemandData;
    const std::int64_t roomForDemandIn =
        SaturatingSub(MaxBytesPerDirection, ByteCount(nIn, C, 0, 2));
    const std::int64_t roomForDemandOut =
        SaturatingSub(MaxBytesPerDirection, ByteCount(nOut, C, 0, 1));
    if (roomForDemandIn >= 0) maxDemand = std::min(maxDemand, roomForDemandIn / 6);
    if (roomForDemandOut >= 0) maxDemand = std::min(maxDemand, roomForDemandOut / 6);
    state.MaxNumberOfDemandData = static_cast<int>(maxDemand);

    // Largest C: the room beside the requests and fixed bytes, 160 − (6·D + fixed), in
    // controllers of 2·n bytes; an empty selection bounds nothing (31). With D in 0..10 the room
    // is at least 98, and the quotient rounds down: 80 inputs and D = 0 give 158 / 160 = 0, a
    // maximum below the smallest value in use. A room made negative by a D beyond its range
    // gives 0 as well rather than a negative maximum: a negative maximum would let a settings
    // field store a negative number of controllers.
    const auto controllerBound = [&](std::int64_t n, std::int64_t fixed) -> std::int64_t {
        if (n <= 0) return MaxControllers;
        const std::int64_t room = SaturatingSub(MaxBytesPerDirection, ByteCount(0, C, D, fixed));
        if (room < 0) return 0;
        return room / SaturatingMul(2, n);
    };
    std::int64_t maxControllers = std::min(controllerBound(nIn, 2), controllerBound(nOut, 1));
    maxControllers = std::min<std::int64_t>(maxControllers, MaxControllers);
    state.MaxConnectedControllers = static_cast<int>(maxControllers);

    // Not even one more function fits its direction.
    if (Exceeds(I, SaturatingMul(2, C))) state.AddToInputEnabled = false;
    if (Exceeds(O, SaturatingMul(2, C))) state.AddToOutputEnabled = false;

    // The page items selected do not fit as a whole (with S = 0 this catches a count already
    // past the limit).
    const std::int64_t selectedBytes = SaturatingMul(SaturatingMul(2, C), S);
    if (Exceeds(I, selectedBytes)) state.AddToInputEnabled = false;
    if (Exceeds(O, selectedBytes)) state.AddToOutputEnabled = false;

    return state;
}

std::string AddRefusalText(std::int64_t used, std::int64_t controllers, std::int64_t selectedOnPage,
                           std::int64_t functionsInUse, const Language& language)
{
    const std::int64_t items = std::max<std::int64_t>(selectedOnPage, 1);
    const std::int64_t need = SaturatingMul(SaturatingMul(2, controllers), items);
    const std::int64_t left = std::max<std::int64_t>(SaturatingSub(MaxBytesPerDirection, used), 0);
    const std::string limit = std::to_string(MaxBytesPerDirection);
    if (need > left) {
        const std::string n = std::to_string(need);
        const std::string m = std::to_string(left);
        const std::string english =
            (selectedOnPage > 0 ? "The selected functions need " : "One more function needs ") + n +
            " bytes; " + m + (left == 1 ? " byte is" : " bytes are") + " left within " + limit +
            ".";
        const std::string japanese =
            (selectedOnPage > 0 ? "選択した機能には " : "機能を一つ追加するには ") + n +
            " バイトが必要です。" + limit + " バイトのうち残りは " + m + " バイトです。";
        return language.Pick(english, japanese);
    }
    const std::int64_t total = SaturatingAdd(functionsInUse, selectedOnPage);
    if (total > MaxSelectedFunctions) {
        const std::string n = std::to_string(total);
        const std::string max = std::to_string(MaxSelectedFunctions);
        return language.Pick("The selected functions would make " + n + " functions; at most " +
                                 max + " are allowed in both lists together.",
                             "選択した機能を加えると " + n +
                                 " 個になります。両方のリストで合わせて " + max + " 個までです。");
    }
    return {};
}

}  // namespace quorvel
