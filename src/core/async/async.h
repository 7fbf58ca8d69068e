#pragma once

// Asynchrony helpers of the whole program. Everything runs on the UI thread's event
// loop as QCoro coroutines; nothing blocks.
//
//   QCoro::Task<Project> loadProject(QString id, CancellationToken cancel) {
//       co_await delay(Milliseconds(200));                       // an awaited timer
//       auto reply = co_await withTimeout(api.get(id), Milliseconds(15000),
//                                         "Auth initialization timed out");
//       cancel.throwIfCancelled();                               // checked after each await
//       co_return parse(reply);
//   }
//
//   // In a widget: the task may outlive the widget, so it keeps a guard.
//   QCoro::Task<> ProjectPage::reload() {
//       QPointer<ProjectPage> self(this);
//       auto project = co_await loadProject(id_, lifetimeToken(this));
//       if (!self) co_return;                                    // the page was closed
//       show(project);
//   }
//
//   detach(reload(), "project reload");                          // start without waiting
//
// Tests: runTask(task, {.fakeTimers = &timers}) runs a task to completion, firing the
// awaited timers of a ManualTimerSource without waiting for them.

#include "core/async/async_errors.h"  // IWYU pragma: export
#include "core/async/cancellation.h"  // IWYU pragma: export
#include "core/async/delay.h"         // IWYU pragma: export
#include "core/async/detach.h"        // IWYU pragma: export
#include "core/async/timeout.h"       // IWYU pragma: export
#include "core/async/timer_source.h"  // IWYU pragma: export

#include <QCoroTask>  // IWYU pragma: export
