/*
 * Checks that Kit::BotonImagen and Kit::IconoEstandar share one icon for each style and standard
 * pixmap.
 */
#include "kit/WidgetKit.h"

#include <QCommonStyle>
#include <QIcon>
#include <QToolButton>
#include <QWidget>
#include <QtTest>
#include <memory>

class TestWidgetKit : public QObject {
    Q_OBJECT
private slots:
    void standardIconsBuiltOncePerStyle();
};

// Every button of a style shows the one icon built for it; another style builds its own, and a
// style destroyed leaves nothing behind for the next one.
void TestWidgetKit::standardIconsBuiltOncePerStyle()
{
    QWidget form;
    QToolButton* a = Kit::BotonImagen(&form, QStringLiteral("a"), QStringLiteral("A"), QStyle::SP_TrashIcon);
    QToolButton* b = Kit::BotonImagen(&form, QStringLiteral("b"), QString(), QStyle::SP_TrashIcon);
    QToolButton* c = Kit::BotonImagen(&form, QStringLiteral("c"), QString(), QStyle::SP_DialogApplyButton);
    QVERIFY(!a->icon().isNull());
    // Equal cache keys show that both buttons hold the same QIcon, not two icons that only look
    // alike.
    QCOMPARE(a->icon().cacheKey(), b->icon().cacheKey());
    QVERIFY(c->icon().cacheKey() != a->icon().cacheKey());
    QCOMPARE(Kit::IconoEstandar(&form, QStyle::SP_TrashIcon).cacheKey(), a->icon().cacheKey());

    qint64 otro = 0;
    {
        auto style = std::make_unique<QCommonStyle>();
        QWidget other;
        // This widget uses its own style, so its icons must not come from the form's style.
        other.setStyle(style.get());
        otro = Kit::IconoEstandar(&other, QStyle::SP_TrashIcon).cacheKey();
        QVERIFY(otro != a->icon().cacheKey());
        QCOMPARE(Kit::IconoEstandar(&other, QStyle::SP_TrashIcon).cacheKey(), otro);
        // Returns the widget to the application style before the style it was using is destroyed
        // at the end of the block.
        other.setStyle(nullptr);
    }
    auto style = std::make_unique<QCommonStyle>();
    QWidget again;
    again.setStyle(style.get());
    const QIcon fresh = Kit::IconoEstandar(&again, QStyle::SP_TrashIcon);
    QVERIFY(!fresh.isNull());
    // A new style may take the destroyed one's address, yet it must still get an icon of its own.
    QVERIFY(fresh.cacheKey() != otro);
    again.setStyle(nullptr);
}

QTEST_MAIN(TestWidgetKit)
#include "tst_widgetkit.moc"
