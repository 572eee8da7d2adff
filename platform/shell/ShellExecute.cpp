/*
 * Works out the target, the default application and the expected result before anything starts, so
 * that a hook receives the same findings that a real launch would act on. Only then does it call
 * the hook or launch.
 */
#include "platform/shell/ShellExecute.h"

#include "platform/shell/ShellTarget.h"

namespace {

ShellExecuteHook &hook()
{
    static ShellExecuteHook installed;
    return installed;
}

} // namespace

void setShellExecuteHook(ShellExecuteHook newHook)
{
    hook() = std::move(newHook);
}

int ShellExecute(const QString &verb, const QString &file, const QString &parameters,
                 const QString &directory, int showMode)
{
    ShellRequest request{verb, file, parameters, directory, showMode};
    const ShellTarget target = ShellTarget::resolve(file, directory);
    request.target = target.target;
    request.isAddress = target.isAddress;

    // The application is looked up last and stays null after a bad target or another verb. Below,
    // non-null therefore means there is something to launch and a reference to release.
    GAppInfo *application = nullptr;
    if (target.error)
        request.result = target.error;
    else if (!verb.isEmpty() && verb.compare("open", Qt::CaseInsensitive) != 0)
        request.result = ShellResult::kNoAssociation;
    else if (!(application = target.defaultApplication()))
        request.result = ShellResult::kNoAssociation;
    else
        request.result = ShellResult::kSuccess;
    if (application)
        request.application = QString::fromUtf8(g_app_info_get_id(application));

    int result = request.result;
    // A hook's answer replaces the computed result. In a real launch, a failed start turns 42 into
    // 5.
    if (hook())
        result = hook()(request);
    else if (application && !target.launchWith(application))
        result = ShellResult::kAccessDenied;
    if (application)
        g_object_unref(application);
    return result;
}
