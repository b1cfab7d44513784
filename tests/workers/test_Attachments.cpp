#include <gtest/gtest.h>

#include "workers/Attachments.h"

using namespace Qt::Literals::StringLiterals;

TEST(Attachments, CallerWord)
{
    struct Row { QString label; AttachmentCaller caller; };
    const Row rows[] = {
        {u"istruttori"_s, AttachmentCaller::WorkerCard},
        {u"lavori"_s, AttachmentCaller::WorkCard},
        {u" lavori \t"_s, AttachmentCaller::WorkCard}, // trimmed first
        {u"Lavori"_s, AttachmentCaller::None},          // case counts
        {u"lavori_data"_s, AttachmentCaller::None},
        {u"riep_pagamenti"_s, AttachmentCaller::None},
        {u"lblMemory"_s, AttachmentCaller::None},       // nobody set a word
        {u""_s, AttachmentCaller::None},
    };
    for (const Row& r : rows)
        EXPECT_EQ(AttachmentCallerOf(r.label), r.caller) << r.label.toStdString();
}

// A path is storable when the record gives back the very same text.
TEST(Attachments, StorablePath)
{
    const QString dir = u"/home/utente/Documenti/"_s;
    struct Row { QString path; bool storable; };
    const Row rows[] = {
        {dir + u"contratto.pdf"_s, true},
        {dir + u"LEGGIMI"_s, true},                             // no dot
        {dir + u"perché €uro \"citato\" $(x).odt"_s, true},     // all in Windows-1252
        {dir + u"Ελληνικά.txt"_s, false},                       // Greek: not in the code page
        {dir + u"emoji 😀.png"_s, false},
        {dir + u"spazio finale "_s, false},                     // the record trims it away
        {u"/"_s + QString(249, u'a'), true},                    // 250 bytes exactly
        {u"/"_s + QString(250, u'a'), false},                   // 251
        {u"/"_s + QString(248, u'a') + u"è"_s, true},           // one byte per accented letter
    };
    for (const Row& r : rows)
        EXPECT_EQ(AttachmentPathStorable(r.path), r.storable) << r.path.toStdString();
}

TEST(Attachments, DialogShowsAllFilesButMatchesNamesWithoutADot)
{
    EXPECT_EQ(kAttachDialogTitle.toStdString(), "Selezionare il file da allegare:");
    // The label the user reads, then the pattern that counts: every file.
    EXPECT_TRUE(kAttachDialogFilter.startsWith(u"Tutti i file (*.*)"_s));
    EXPECT_TRUE(kAttachDialogFilter.endsWith(u"(*)"_s));
    EXPECT_TRUE(msgPercorsoNonArchiviabile.startsWith(u"Attenzione: "_s));
}
