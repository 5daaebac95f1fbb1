#pragma once

// The main window's own texts beside the captions of its design (UTF-8): the names of the
// history's steps in the Edit menu, the parts of accessible names, the empty recent-files entry
// and the box of an unknown failure. Each in English and in Japanese.

namespace quorvel {

struct WindowText {
    const char* English;
    const char* Japanese;

    constexpr const char* In(bool useEnglish) const { return useEnglish ? English : Japanese; }
};

namespace window_text {

// Steps of the history, named after the command or the field that made them.
inline constexpr WindowText StepAdd{"Add", "追加"};
inline constexpr WindowText StepDelete{"Delete", "削除"};
inline constexpr WindowText StepClear{"Clear", "消去"};
inline constexpr WindowText StepDrop{"Drop", "ドロップ"};
inline constexpr WindowText StepDemandData{"Number of Dynamic Data", "動的データ要求の個数"};
inline constexpr WindowText StepControllers{"Connected Controllers", "接続コントローラ台数"};
inline constexpr WindowText StepDescription{"Description", "説明"};

// Accessible names: the tool bar, the arrows of an up-down (after its field's caption), a byte
// count past its limit (after the caption and the number).
inline constexpr WindowText ToolBar{"Tool Bar", "ツールバー"};
inline constexpr WindowText ArrowUp{" Up", " 上"};
inline constexpr WindowText ArrowDown{" Down", " 下"};
inline constexpr WindowText OverTheLimit{", over the limit", "、上限を超えています"};

// The recent-files menu's only entry while it lists no file.
inline constexpr WindowText NoRecentFiles{"(None)", "（なし）"};

// After the box of a recent file that is gone (Yes or No).
inline constexpr WindowText RemoveRecentFile{"Remove it from the recent files list?",
                                             "最近使ったファイルの一覧から削除しますか？"};

// A start-up step that failed with no reason of its own (not translated).
inline constexpr const char* UnknownException = "Unknown exception.";

}  // namespace window_text

}  // namespace quorvel
