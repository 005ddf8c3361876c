// The shell's screen texts in both editions (text/edition.h), screen by screen; the main menu's
// items are in shell/main_menu.h (and screens/computation_kinds.h).
#pragma once

#include <array>

#include "text/edition.h"

namespace shell::texts {

using text::edition_text;

// The title screen: row 7 in two halves (columns 5 and 41), rows 8-13 of 30 columns from column 12.
// The two halves stand side by side, so the English line runs on from one into the other.
inline constexpr edition_text kTitleFirstHalf{"【コルトマンの換算式によるＭＴＦ算出",
                                              "[Simulating the MTF found by Coltman"};
inline constexpr edition_text kTitleSecondHalf{"シミュレーション】", "'s equation]"};
inline constexpr edition_text kTitleName{"          【ＭＴＦＳＩＭＵＬ】", "              [ MTFSIMUL ]    "};
inline constexpr edition_text kTitleVersion{"                 Ver2.1       ",
                                            "                 Ver2.1       "};
inline constexpr edition_text kTitleSubject{"   ＭＴＦと矩形波レスポンス   ",
                                            " MTF and square-wave response "};
inline constexpr edition_text kTitlePurpose{"     光学系評価の学習用に     ",
                                            " to learn how optics are rated"};
inline constexpr edition_text kTitleEdition{"  MTFSIMUL project, Linux ed. ",
                                            "  MTFSIMUL project, Linux ed. "};

// MTFSIMUL's title row (columns 63-79) and row 20 of the main menu.
inline constexpr edition_text kScreenTitle{"コルトマン換算式", "Coltman's eq."};
inline constexpr edition_text kPressHelp{"[HELP]キーを押して下さい.", "Press the [HELP] key."};

// The settings screen: its menu (17 columns each), row 20, the character-size field at row 17.
inline constexpr edition_text kSettingsPaper{" 用紙ｻｲｽﾞ        ", " Paper size"};
inline constexpr edition_text kSettingsCharSize{" 文字ｻｲｽﾞ        ", " Char size"};
inline constexpr edition_text kSettingsPrinter{" ﾌﾟﾘﾝﾀ機種指定   ", " Printer type"};
inline constexpr edition_text kSettingsDone{" 設定終了(記録)  ", " Done (save)"};
inline constexpr edition_text kBackHint{"[ESC]戻る", "[ESC]Back"};
inline constexpr edition_text kCancelHint{"[ESC]設定中止", "[ESC]Cancel"};
inline constexpr edition_text kNotRecorded{"設定ファイルに記録できません.", "Settings could not be saved."};
inline constexpr edition_text kCharSizeField{"文字ｻｲｽﾞ [     ]", "Ch. size [     ]"};
inline constexpr edition_text kNecPrFamily{" ＮＥＣ ＰＲ系   ", " NEC PR"};
inline constexpr edition_text kEscPFamily{" エプソンESC/P系 ", " Epson ESC/P"};

// The paper-size screen.
inline constexpr edition_text kPaperTitle{" 用紙ｻｲｽﾞ設定  ", " Paper size"};
inline constexpr edition_text kPaperA4{" A4版用紙        ", " A4 paper"};
inline constexpr edition_text kPaperA3{" A3版用紙        ", " A3 paper"};
inline constexpr edition_text kPaperB5{" B5版用紙        ", " B5 paper"};
inline constexpr edition_text kPaperB4{" B4版用紙        ", " B4 paper"};
inline constexpr edition_text kPaperB3{" B3版用紙        ", " B3 paper"};

// The output-destination screen.
inline constexpr edition_text kDestinationTitle{" 出力先指定 ", " Output to"};
inline constexpr edition_text kDestinationScreen{" 内部(CRT)       ", " Internal (CRT)"};
inline constexpr edition_text kDestinationSerial{" 外部(RS-232C)   ", " Ext. (RS-232C)"};
inline constexpr edition_text kDestinationParallel{" 外部(ﾊﾟﾗﾚﾙ)     ", " Ext. (parallel)"};

// The RS-232C screen: labels of 11 columns, the parity field (6), the line check's messages
// (row 20 from columns 60 and 65).
inline constexpr edition_text kSerialChannel{" ﾁｬﾝﾈﾙ番号 ", " Channel"};
inline constexpr edition_text kSerialBaud{" 転送速度  ", " Baud rate"};
inline constexpr edition_text kSerialDataBits{" ﾃﾞｰﾀ･ﾋﾞｯﾄ ", " Data bits"};
inline constexpr edition_text kSerialStopBits{" ｽﾄｯﾌﾟﾋﾞｯﾄ ", " Stop bits"};
inline constexpr edition_text kSerialParity{" ﾊﾟﾘﾃｨﾁｪｯｸ ", " Parity"};
inline constexpr edition_text kSerialDone{" 設定終了  ", " Done"};
inline constexpr edition_text kParityNone{"   無 ", " none "};
inline constexpr edition_text kParityOdd{" 奇数 ", "  odd "};
inline constexpr edition_text kParityEven{" 偶数 ", " even "};
inline constexpr edition_text kNotConnected{"電源OFFまたは未接続", "Off/not connected"};
inline constexpr edition_text kNoAnswer{"設定値が無効", "Bad settings"};

// The description viewer: row 20.
inline constexpr edition_text kNoDescriptionFile{"説明用ファイルがありません.", "No description file."};
inline constexpr edition_text kViewerFooter{"説明ファイル表示中 [ESC],[HELP]戻る",
                                            "Description shown  [ESC],[HELP]Back"};

// OPTIWAV: row 20.
inline constexpr edition_text kOptiwavExitHint{"[ESC]ﾌﾟﾛｸﾞﾗﾑ終了", "[ESC]Exit"};
inline constexpr edition_text kOptiwavBackHint{"[ESC]戻る       ", "[ESC]Back"};
inline constexpr edition_text kOptiwavPlotting{"プロッタ出力中.", "Plotting..."};

inline constexpr std::array kAll{&kTitleFirstHalf,
                                 &kTitleSecondHalf,
                                 &kTitleName,
                                 &kTitleVersion,
                                 &kTitleSubject,
                                 &kTitlePurpose,
                                 &kTitleEdition,
                                 &kScreenTitle,
                                 &kPressHelp,
                                 &kSettingsPaper,
                                 &kSettingsCharSize,
                                 &kSettingsPrinter,
                                 &kSettingsDone,
                                 &kBackHint,
                                 &kCancelHint,
                                 &kNotRecorded,
                                 &kCharSizeField,
                                 &kNecPrFamily,
                                 &kEscPFamily,
                                 &kPaperTitle,
                                 &kPaperA4,
                                 &kPaperA3,
                                 &kPaperB5,
                                 &kPaperB4,
                                 &kPaperB3,
                                 &kDestinationTitle,
                                 &kDestinationScreen,
                                 &kDestinationSerial,
                                 &kDestinationParallel,
                                 &kSerialChannel,
                                 &kSerialBaud,
                                 &kSerialDataBits,
                                 &kSerialStopBits,
                                 &kSerialParity,
                                 &kSerialDone,
                                 &kParityNone,
                                 &kParityOdd,
                                 &kParityEven,
                                 &kNotConnected,
                                 &kNoAnswer,
                                 &kNoDescriptionFile,
                                 &kViewerFooter,
                                 &kOptiwavExitHint,
                                 &kOptiwavBackHint,
                                 &kOptiwavPlotting};

}  // namespace shell::texts
