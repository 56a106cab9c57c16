#pragma once

// What the user does in the main window: each button and each menu entry calls one of
// these. The window implements them; the builders of its controls and menu only know this.
class MainWindowActions
{
public:
    virtual void generate() = 0;          // 問題作成
    virtual void showPreview() = 0;       // " 印刷イメージ"
    virtual void print() = 0;             // 印刷
    virtual void showPrinterSetup() = 0;  // プリンターの設定
    virtual void quit() = 0;              // 終了
    virtual void showHelp() = 0;          // ヘルプ
    virtual void chooseProblemFont() = 0; // フォント
    virtual void chooseTitleFont() = 0;   // ﾌｫﾝﾄ beside the title box
    virtual void chooseInstructionFont() = 0;
    virtual void chooseNameFont() = 0;
    virtual void chooseAnswerColor() = 0;   // 答えの色
    virtual void savePdf() = 0;             // PDFに保存
    virtual void makeClassSet() = 0;        // まとめて作る
    virtual void showAbout() = 0;           // ヌカポルについて
    virtual void toggleColumnsForm() = 0;   // 筆算の形で並べる
    virtual void toggleNoRepeats() = 0;     // 同じ問題を出さない
    virtual void mixKinds() = 0;            // 混ぜて作る
    virtual void openSheet() = 0;           // 設定を開く
    virtual void saveSheet() = 0;           // 設定を保存
    virtual void toggleStartWithLast() = 0; // 前回の設定で始める
    virtual void toggleSquares() = 0;       // マス目をつける
    virtual void answersFromCode() = 0;     // 答えを出す
    virtual void chooseAnswerAddress() = 0; // 答えのページのアドレス

protected:
    ~MainWindowActions() = default;
};
