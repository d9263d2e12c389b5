/*
 * Builds the printer group box and fills its labels. Build must run before ShowDetails, which
 * writes through the label pointers that Build sets.
 */
#include "output/PrinterGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// The object name is the id in decimal, so a widget can be found by its number.
template <class Widget> Widget *Named(Widget *widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

// The group is returned without a parent, so the caller has to place or delete it. Its layout
// makes the widgets children of the group, and the stored pointers are valid only as long as it
// lives.
QGroupBox *PrinterGroup::Build(const std::vector<AnsiString> &printers)
{
    auto *group = new QGroupBox(QStringLiteral("Printer"));
    auto *form = new QFormLayout(group);
    PrinterBox = Named(new QComboBox, 1139);
    for (const AnsiString &name : printers)
        PrinterBox->addItem(QString::fromStdString(name));
    form->addRow(QStringLiteral("&Name:"), PrinterBox);
    StatusLbl = Named(new QLabel, 1099);
    TypeLbl = Named(new QLabel, 1098);
    WhereLbl = Named(new QLabel, 1101);
    CommentLbl = Named(new QLabel, 1100);
    form->addRow(QStringLiteral("Status:"), StatusLbl);
    form->addRow(QStringLiteral("Type:"), TypeLbl);
    form->addRow(QStringLiteral("Where:"), WhereLbl);
    form->addRow(QStringLiteral("Comment:"), CommentLbl);
    PrintToFileChk = Named(new QCheckBox(QStringLiteral("Print to fi&le")), 1040);
    form->addRow(QString(), PrintToFileChk);
    return group;
}

void PrinterGroup::ShowDetails(const platform::PrinterDetails &details)
{
    StatusLbl->setText(QString::fromStdString(details.State));
    TypeLbl->setText(QString::fromStdString(details.MakeAndModel));
    WhereLbl->setText(QString::fromStdString(details.Location));
    CommentLbl->setText(QString::fromStdString(details.Description));
}
