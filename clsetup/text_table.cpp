/*
 * Holds the library's texts as Japanese and English pairs in a fixed order, and hands them out by
 * row number. A caller passes only the row; the language is taken from LanguageIndex on each call,
 * so a text fetched earlier doesn't follow a later change.
 */
#include "clsetup/text_table.h"

#include "clsetup/brevik_module.h"

namespace brevik {

// The row position is the text's number: Browse is 0, None is 13 and "%1 down" is 25. Insert or
// move a row and every later number shifts for its callers. A missing row would still compile,
// leaving an empty pair at the end.
const uikit::TextPair TextTable[kTextCount] = {
    {u"参照", u"Browse"},
    {u"ｷｬﾝｾﾙ", u"Cancel"},
    {u"Camera Linkのプロパティ", u"Camera Link Properties"},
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
    // File chooser filter: Camera Link serial libraries, then all files.
    {u"CameraLink APIﾌｧｲﾙ(libclser*.so*;clser*.so*)|libclser*.so*;clser*.so*|"
     u"すべてのファイル(*)|*||",
     u"CameraLink API File(libclser*.so*;clser*.so*)|libclser*.so*;clser*.so*|"
     u"All Files(*)|*||"},
    {u"対応するCameraLinkバージョン", u"DLL support CameraLink version"},
    {u"CameraLink DLLの選択", u"Select CameraLink DLL"},
    {u"CameraLink DLLではないか、またはファイルが壊れています",
     u"Not CameraLink DLL or File broken"},
    // What screen readers call the index's arrows, by the value they step.
    {u"%1を上げる", u"%1 up"},
    {u"%1を下げる", u"%1 down"},
};

QString Text(int n) { return uikit::TableText(TextTable, n, LanguageIndex); }

}  // namespace brevik
