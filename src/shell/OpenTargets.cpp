/*
 * Builds the two desktop targets: the support mail link with its fixed subject and body, and the
 * manual's path beside the executable.
 */
#include "shell/OpenTargets.h"

#include "common/CoreServices.h"
#include "shell/HelpTexts.h"

using namespace Qt::Literals::StringLiterals;

QString SupportMailLink()
{
    return u"mailto:"_s + SupportMailAddress + u"?subject="_s + u"Software Quirendola"_s + u"&body="_s
           + u"Salve, desidererei avere le seguenti informazioni sul software in oggetto:"_s;
}

QString ManualPath() { return ProgramPath(ManualFileName); }
