#include "core/kindcatalogue.h"

namespace {
// Labels are shown as they stand: mixed full-width and ASCII signs, brackets and digits,
// ideographic spaces (U+3000), and three ASCII blanks (year 2 row 0, year 3 rows 16, 24).
const QStringList year1Labels{
        QStringLiteral("一桁＋一桁＝一桁"),
        QStringLiteral("一桁の引き算　　５－１"),
        QStringLiteral("繰り上がる一桁の足し算"),
        QStringLiteral("一桁の足し算(繰り上がりありなし）"),
        QStringLiteral("足して１０"),
        QStringLiteral("繰り下がる引き算"),
};

const QStringList year2Labels{
        QStringLiteral("二桁＋一桁は何十 24+6=30"),
        QStringLiteral("二桁＋一桁で繰り上がる"),
        QStringLiteral("何十－一桁"),
        QStringLiteral("二桁－一桁で繰り下がる"),
        QStringLiteral("何十＋何十、何百＋何百"),
        QStringLiteral("百何十－何十"),
        QStringLiteral("何百－何百"),
        QStringLiteral("二桁の足し算の筆算(繰り上がらない）"),
        QStringLiteral("二桁の足し算の筆算(１位数が繰り上がる）"),
        QStringLiteral("二桁の足し算の筆算(２位数が繰り上がる）"),
        QStringLiteral("二桁の足し算の筆算(繰り上がる）"),
        QStringLiteral("３つの二桁の足し算の筆算"),
        QStringLiteral("二桁の引き算の筆算(繰り下がらない）"),
        QStringLiteral("二桁の引き算の筆算(繰り下がる）"),
        QStringLiteral("三桁の足し算の筆算(繰り上がらない）"),
        QStringLiteral("三桁の足し算の筆算(１度繰り上がる）"),
        QStringLiteral("三桁の足し算の筆算(２度繰り上がる）"),
        QStringLiteral("三桁の引き算の筆算(繰り下がらない）"),
        QStringLiteral("三桁の引き算の筆算(１度繰り下がる）"),
        QStringLiteral("三桁の引き算の筆算(２度繰り下がる）"),
        QStringLiteral("三桁の引き算の筆算(403-329）"),
        QStringLiteral("三桁の引き算の筆算(300-152)"),
        QStringLiteral("九九(1から9の段までランダムに）"),
        QStringLiteral("何百+何百、何千+何千"),
        QStringLiteral("何千－何千"),
        QStringLiteral("千何百－何百"),
        QStringLiteral("三桁の足し算の筆算(繰り上がって1000より大きくなる）"),
        QStringLiteral("四桁－三桁＝三桁の筆算(1254-732)"),
        QStringLiteral("3けたの筆算＋－"),
        QStringLiteral("4けたの筆算＋－"),
};

const QStringList year3Labels{
        QStringLiteral("10の掛け算　＊×10　10×＊"),
        QStringLiteral("□×＊＝＊　　＊×□＝＊"),
        QStringLiteral("わり算"),
        QStringLiteral("5けたの筆算"),
        QStringLiteral("6けたの筆算"),
        QStringLiteral("暗算　23＋45"),
        QStringLiteral("暗算　39＋84"),
        QStringLiteral("暗算　30－16"),
        QStringLiteral("暗算　100－82"),
        QStringLiteral("暗算(足し算・引き算）"),
        QStringLiteral("筆算(21×4)"),
        QStringLiteral("筆算(13×4)"),
        QStringLiteral("筆算(43×6)"),
        QStringLiteral("2桁×1桁の筆算色々"),
        QStringLiteral("3桁×1桁の筆算(繰り上がりなし、511×6）"),
        QStringLiteral("3桁×1桁の筆算(繰り上がる　287×7)"),
        QStringLiteral("3桁×1桁の筆算(部分積の和が繰り上がる 239×6)"),
        QStringLiteral("3桁×1桁の筆算(空位がある　102×4）"),
        QStringLiteral("3桁×1桁の筆算色々"),
        QStringLiteral("九九を使った余りのある割り算　56÷9"),
        QStringLiteral("答えが何十、何百になる割り算(60÷3)"),
        QStringLiteral("2桁÷1桁の筆算(割りきれる　84÷4)"),
        QStringLiteral("2桁÷1桁の筆算(割りきれない　73÷6）"),
        QStringLiteral("2桁÷1桁の筆算色々"),
        QStringLiteral("3桁÷1桁の筆算(はじめの位に答えがたつ 354÷2)"),
        QStringLiteral("3，4桁÷1桁の筆算(はじめの位に答えがたたない　156÷4)"),
        QStringLiteral("3，4桁÷1桁の筆算　色々"),
        QStringLiteral("2桁÷1桁の暗算（割りきれる　36÷3)"),
        QStringLiteral("少数の足し算(0.5+0.1)"),
        QStringLiteral("少数の引き算(0.4-0.3)"),
        QStringLiteral("少数の足し算・引き算(1.3-0.2)"),
        QStringLiteral("少数の足し算・引き算(1.3-1)"),
};
} // namespace

const QStringList &KindLabels(int grade)
{
    static const QStringList none;
    switch (grade) {
    case 1:
        return year1Labels;
    case 2:
        return year2Labels;
    case 3:
        return year3Labels;
    default:
        return none;
    }
}

int KindCount(int grade)
{
    return int(KindLabels(grade).size());
}

QList<ProblemKind> AllKinds()
{
    QList<ProblemKind> kinds;
    for (int grade = 1; grade <= 3; ++grade) {
        const QStringList &labels = KindLabels(grade);
        for (int row = 0; row < labels.size(); ++row)
            kinds.append({grade, row, labels[row]});
    }
    return kinds;
}
