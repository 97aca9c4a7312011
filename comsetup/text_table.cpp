/*
 * Holds the bilingual texts and returns one of them by id. Text hands the table, the id and
 * LanguageIndex to the shared uikit lookup. An id is a row's position, so the rows must keep the
 * order of TextId: kTextBitsPerSecond is 6 and names the seventh row.
 */
#include "text_table.h"

#include "language_rule.h"
#include "uikit/text_table.h"

namespace parvex {

namespace {

// Texts 0, 5, 11, 12, 18 to 22 and 24 belong to the table layout shared with
// the Camera Link setup library; this library shows none of them.
constexpr uikit::TextPair kTexts[kTextCount] = {
    {u"参照", u"Browse"},
    {u"ｷｬﾝｾﾙ", u"Cancel"},
    {u"COMポートのプロパティ", u"Communications Port Properties"},
    {u"Step 1 : 通信ポート選択", u"Step 1 : Port select"},
    {u"Step 2 : カメラ通信条件", u"Step 2 : Camera's condition"},
    {u"Step 3 : カメラ通信条件", u"Step 3 : Camera's condition"},
    {u"通信速度", u"Bits per Second"},
    {u"データ長", u"Data bits"},
    {u"パリティ", u"Parity"},
    {u"ストップビット", u"Stop bits"},
    {u"フロー制御", u"Flow control"},
    {u"受信バッファ長", u"Receive Buffer Size"},
    {u"送信バッファ長", u"Transmit Buffer Size"},
    {u"なし", u"None"},
    {u"奇数(Odd)", u"Odd"},
    {u"偶数(Even)", u"Even"},
    {u"Xon/Xoff", u"Xon/Xoff"},
    {u"ハード", u"Hardware"},
    {u"CameraLink DLLの格納場所(32bit DLL)：", u"Place of Camera Link DLL(32bit DLL):"},
    {u"CameraLink DLLの格納場所(64bit DLL)：", u"Place of Camera Link DLL(64bit DLL):"},
    {u"CameraLink APIﾌｧｲﾙ(clser*.dll)|clser*.dll||", u"CameraLink API File(clser*.dll)|clser*.dll||"},
    {u"対応するCameraLinkバージョン", u"DLL support CameraLink version"},
    {u"CameraLink DLLの選択", u"Select CameraLink DLL"},
    {u"有効なCOMポートが見つかりません", u"Not found available COM port"},
    {u"検出されたCOMポート一覧", u"Detected COM port list"},
    {u"* 選択は完了していません", u"* Selection is not completed"},
};

}  // namespace

// Rows without a TextId still hold the place of those after them: without row 5,
// kTextBitsPerSecond would give "Data bits".
QString Text(int id) { return uikit::TableText(kTexts, id, LanguageIndex); }

}  // namespace parvex
