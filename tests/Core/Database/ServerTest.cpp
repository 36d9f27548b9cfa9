// The store on a PostgreSQL server: what only a server does (row locks, a
// statement failing alone inside a transaction, the server's failures in the
// layer's codes, a killed workstation). Run on the PostgreSQL run of the suite.

#include "Core/Database/Backend/PostgresConnection.h"
#include "Core/Database/DatabaseLocation.h"
#include "Core/Database/Schema.h"
#include "Core/Database/StoreDatabase.h"
#include "Core/Debug/Debug.h"
#include "tests/support/Failure.h"
#include "tests/support/RunTowary.h"
#include "tests/support/StoreSession.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using DBKernel::DatabaseError;
using ::testing::HasSubstr;
using DBKernel::DatabaseLocation;
using TestSupport::count;
using TestSupport::exec;
using TestSupport::value;

namespace {

// A store on the server with product 1 and its codes 11 and 12.
class Server : public TestSupport::StoreSession {
protected:
    void SetUp() override {
        if (!TestSupport::onServer()) GTEST_SKIP() << "only on the PostgreSQL run (TOWARY_TEST_POSTGRESQL)";
        TestSupport::addProduct(session, 1, "Mleko");
        TestSupport::addCode(session, 11, 1, "5900000000011");
        TestSupport::addCode(session, 12, 1, "5900000000028");
    }

};

TEST_F(Server, ALockHoldsOnlyItsRowAFailedStatementUndoesItselfAloneAndFailuresReadAsTheLayersCodesOrInPolish) {
    // The lock itself, refused at once to another session and gone with its transaction, is the dialect store
    // tests', which run on the server too.
    auto other = TSessionHolder::open();
    value(session, "select lPluRef from plu where sPLU = '5900000000011' for update nowait");
    EXPECT_EQ(value(other, "select lPluRef from plu where sPLU = '5900000000028' for update nowait"), "12")
        << "another code stays free";
    other.Rollback();
    session.Rollback();

    const auto failureCode = [this](const std::string& statement) {
        return TestSupport::caught<DatabaseError>([&] { exec(session, statement); },
                                                  [](const DatabaseError& e) { return std::to_string(e.code()); });
    };
    session.StartTransaction();
    TestSupport::addProduct(session, 2, "Chleb");
    const std::string code = "insert into plu (lPluRef, lTowarRef, sPLU, byStatus) values ";
    EXPECT_EQ(failureCode(code + "(13, 1, '5900000000011', 1)"), std::to_string(SQLITE_CONSTRAINT_UNIQUE))
        << "a code live on two rows";
    EXPECT_EQ(failureCode(code + "(14, 99, '5900000000035', 1)"), std::to_string(SQLITE_CONSTRAINT_FOREIGNKEY));
    EXPECT_EQ(failureCode("insert into towar (lTowarRef) values (3000000000)"), std::to_string(SQLITE_CONSTRAINT_TRIGGER))
        << "an id past what the module reads, refused by the store's rule in its own words";
    TestSupport::addCode(session, 15, 2, "5900000000042");
    session.Commit();
    EXPECT_EQ(TestSupport::rows(session, "select (select count(*) from towar), (select count(*) from plu) from dual"),
              "2|3\n")
        << "the transaction went on after each failure";

    for (const auto& [text, told] : {std::pair<std::string, std::string>{"99999999999999999999", "poza zakresem"},
                                     {"abc", "nie jest poprawną liczbą"}}) {
        const auto message = TestSupport::toldUser<DatabaseError>([&, input = text] {
            exec(session, "update towar set byCode = :v where lTowarRef = 1", {{"v", input}});
        });
        EXPECT_THAT(message, HasSubstr(told));
    }
}

TEST_F(Server, ItsNoticesGoToTheLogAndAConnectionItEndedIsToldInPolishAndTheNextStatementConnectsAgain) {
    const auto log = store.path() / "log" / "debug.log";
    Core::Debug::enableLogging(log);
    ::testing::internal::CaptureStderr();
    session.session().connection().runScript("do $$ begin raise warning 'uwaga z serwera'; end $$");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    Core::Debug::disableLogging();
    EXPECT_THAT(TestSupport::readFile(log), HasSubstr("uwaga z serwera"));

    const auto terminate = [this] {
        // Waits (up to a bound) for the backend to end, so that the session meets a connection already gone.
        value(TSessionHolder::open(), "select pg_terminate_backend(" +
                                          value(session, "select pg_backend_pid() from dual") + ", 60000) from dual");
    };
    const auto expectLost = [this](const std::string& statement) {
        EXPECT_THAT(TestSupport::toldUser<DatabaseError>([&] { exec(session, statement); }),
                    HasSubstr("Połączenie z serwerem bazy danych sklepu " + DatabaseLocation::current().text() +
                              " zostało przerwane"))
            << statement;
    };
    terminate();
    expectLost("update towar set sNazwa = 'Kefir' where lTowarRef = 1");
    EXPECT_EQ(count(session, "towar"), 1) << "the next statement connects again";

    session.StartTransaction();
    exec(session, "update towar set sNazwa = 'Kefir' where lTowarRef = 1");
    terminate();
    // The lost transaction's later statements fail too, until it is ended.
    expectLost("update plu set byStatus = 1 where lPluRef = 11");
    expectLost("update plu set byStatus = 1 where lPluRef = 12");
    session.Rollback();
    EXPECT_EQ(value(session, "select sNazwa from towar"), "Mleko") << "nothing of the lost transaction was written";

    // A statement prepared on the lost connection, dropped in a transaction of the new one, leaves it usable.
    auto& connection = session.session().connection();
    auto old = connection.prepare("select sNazwa from towar where lTowarRef = 1");
    terminate();
    expectLost("update towar set sNazwa = 'Kefir' where lTowarRef = 1");
    connection.begin(true);
    old.reset();
    connection.runScript("update towar set sNazwa = 'Kefir' where lTowarRef = 1");
    connection.commit();
    EXPECT_EQ(value(session, "select sNazwa from towar"), "Kefir");
}

TEST_F(Server, AServersRoutinesAreDefinedOverOlderOnesOnlyRefusingAnOlderBuildAnUpgradeWaitsAndAStoreInASchemaHasItsOwn) {
    const auto ours = std::to_string(DBKernel::Schema::postgresqlRoutinesVersion());
    const auto recorded = [] { return value(TSessionHolder::open(), "select version from towary_routines_version"); };
    EXPECT_EQ(recorded(), ours);
    auto& connection = session.session().connection();
    connection.runScript("update towary_routines_version set version = " + ours +
                         " - 1; drop function polish_lower(text)");
    EXPECT_EQ(recorded(), ours) << "a build defines its routines over older ones";
    EXPECT_EQ(value(TSessionHolder::open(), "select polish_lower('ŻÓŁW') from dual"), "żółw");
    connection.runScript("update towary_routines_version set version = " + ours + " + 1");
    EXPECT_THAT(TestSupport::failure<std::runtime_error>([] { TSessionHolder::open(); }),
                HasSubstr("są nowsze niż funkcje tego programu (wersja " + ours + "); potrzebna jest nowsza wersja programu"))
        << "the server runs a newer build's routines";

    // Another workstation upgrades the store: its routines recorded as older, then its upgrade's lock taken.
    connection.runScript("update towary_routines_version set version = 0");
    connection.begin(true);
    connection.runScript("select pg_advisory_xact_lock(4711)");

    std::atomic<bool> done = false;
    std::string failure;
    std::thread upgrading([&] {
        // Its statements wait a millisecond for a row; its upgrade waits longer.
        failure = TestSupport::failure([] {
            DBKernel::Session::open(DatabaseLocation::current(), DBKernel::SessionOptions{std::chrono::milliseconds(1)});
        });
        done = true;
    });
    const auto waiting = connection.prepare("select count(*) from pg_locks where locktype = 'advisory' and not granted");
    while (!done && (!waiting->start() || std::get<std::int64_t>(waiting->column(0)) == 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    connection.runScript("update towary_routines_version set version = " + ours);
    connection.commit();
    upgrading.join();
    EXPECT_EQ(failure, "no exception") << "the upgrade waited for the other one";

    // A store in a schema of its own beside others in one database: the schema the connection text's search_path names.
    const TestSupport::ServerDatabase database;
    DBKernel::Backend::openPostgres(database.connection(), "test", {})->runScript("create schema sklep");
    const auto location = DatabaseLocation::server(database.connection() + " options='-c search_path=sklep'");
    DBKernel::StoreDatabase::create(location);
    const TSessionHolder inSchema(DBKernel::Session::open(location));
    EXPECT_GT(std::stoll(value(inSchema, "select newref from dual")), 0);
    EXPECT_EQ(value(inSchema, "select count(*) from pg_tables where schemaname = 'public'"), "0")
        << "the store's tables are in its own schema";
}

}  // namespace

// A server that does not answer (or accepts the connection and never answers: a workstation does not
// hang on it), or refuses the login, is named as the store names it, without the password.
TEST_F(Server, AServerSilentDownOrRefusingTheLoginReadsAsTheServersFailureInPolish) {
    // What a user is told of a server: each fragment, never the password nor a store's file.
    const auto expectTold = [](const std::string& connection, const std::vector<std::string>& fragments) {
        const auto told = TestSupport::toldUser<DatabaseError>(
            [&] { DBKernel::Session::open(DatabaseLocation::server(connection)); });
        for (const auto& fragment : fragments) EXPECT_THAT(told, HasSubstr(fragment));
        EXPECT_EQ(told.find("tajne"), std::string::npos) << told;
        EXPECT_EQ(told.find("towary.db"), std::string::npos) << told;
    };
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t length = sizeof address;
    const auto socketAddress = reinterpret_cast<sockaddr*>(&address);
    ASSERT_TRUE(listener >= 0 && ::bind(listener, socketAddress, length) == 0 && ::listen(listener, 4) == 0 &&
                ::getsockname(listener, socketAddress, &length) == 0);
    const auto silent = "postgresql://sklep@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/sklep_0412";
    expectTold(silent, {silent + ": serwer nie odpowiada"});
    ::close(listener);
    expectTold("postgresql://sklep:tajne@127.0.0.1:1/sklep_0412",
               {"Nie można połączyć się z serwerem bazy danych sklepu postgresql://sklep@127.0.0.1:1/sklep_0412",
                "nie odpowiada"});
    expectTold("user=nikt_taki password=tajne dbname=sklep_0412",
               {"Serwer bazy danych sklepu postgresql://nikt_taki@/sklep_0412 odmówił połączenia"});
}

TEST(DatabaseLocation, AStoreNamesItsServerInItsOwnFileAndMessagesNeverShowThePassword) {
    TestSupport::TempStore store;
    EXPECT_FALSE(DatabaseLocation::ofStore(store.path()).onServer());
    EXPECT_EQ(DatabaseLocation::ofStore(store.path()).file(), store.path() / "towary.db");

    DBKernel::writeServerFile(store.path(), "postgresql://sklep:tajne@serwer:5433/sklep_0412");
    const auto location = DatabaseLocation::ofStore(store.path());
    EXPECT_TRUE(location.onServer());
    EXPECT_EQ(location.connection(), "postgresql://sklep:tajne@serwer:5433/sklep_0412");
    EXPECT_EQ(location.text(), "postgresql://sklep@serwer:5433/sklep_0412");
    EXPECT_EQ(DatabaseLocation::server("host=serwer dbname=sklep password=tajne").text(), "postgresql://serwer/sklep");
    const auto mode = std::filesystem::status(DBKernel::serverFileOf(store.path())).permissions();
    EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "the password is the owner's";

    EXPECT_THROW(DatabaseLocation::server("host=serwer nieznana_opcja=1"), std::runtime_error);
    std::ofstream(DBKernel::serverFileOf(store.path())) << "polaczenie = \n";
    EXPECT_THROW(DatabaseLocation::ofStore(store.path()), std::runtime_error);
    std::ofstream(DBKernel::serverFileOf(store.path())) << "inny = \"x\"\n";
    EXPECT_THAT(TestSupport::failure<std::runtime_error>([&] { DatabaseLocation::ofStore(store.path()); }),
                HasSubstr("nie podaje połączenia"));
}

// A copy the server refuses leaves its database empty, and the move runs again once the store is mended.
TEST_F(Server, AStoreMovesFromItsFileOntoAServerWithEveryRowAndItsIdPoolOrNotAtAll) {
    TestSupport::TempStore scratch;
    const auto dir = (scratch.path() / "sklep").string();
    const auto towary = [&](std::vector<std::string> args) {
        args.insert(args.begin() + 1, dir);
        return TestSupport::runTowary(args);
    };
    ASSERT_EQ(towary({"init"}).exitCode, 0);
    for (const char* statement : {"insert into towar (lTowarRef, sNazwa, byCode) values (500, 'Mleko', 6)",
                                  "create table notatki (lNotatkaRef integer)"})
        ASSERT_EQ(towary({"sql", statement}).exitCode, 0) << statement;
    const auto migrate = [&] { return towary({"migrate", "--to", scratch.server()}); };
    const auto refused = migrate();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("Tabeli notatki sklepu nie ma w schemacie sklepu na serwerze"));
    const auto server = DBKernel::Backend::openPostgres(scratch.server(), "test", {});
    const auto tables = server->prepare("select count(*) from pg_tables where schemaname = current_schema()");
    ASSERT_TRUE(tables->start());
    EXPECT_EQ(std::get<std::int64_t>(tables->column(0)), 0) << "the schema went with the failed copy";

    ASSERT_EQ(towary({"sql", "drop table notatki"}).exitCode, 0);
    const auto moved = migrate();
    ASSERT_EQ(moved.exitCode, 0) << moved.err;
    EXPECT_THAT(moved.out, HasSubstr("Przeniesiono bazę danych sklepu"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/towary.db"));
    EXPECT_TRUE(DatabaseLocation::ofStore(dir).onServer());
    EXPECT_EQ(towary({"sql", "select sNazwa from towar where lTowarRef = 500"}).out, "sNazwa\nMleko\n");
    const auto next = towary({"sql", "select newref id from dual"}).out;
    EXPECT_GT(std::stoll(next.substr(next.find('\n') + 1)), 500) << "the pool goes on past the store's ids";
    EXPECT_THAT(TestSupport::failure<DatabaseError>([&] {
                    exec(TSessionHolder(DBKernel::Session::open(std::filesystem::path(dir) / "towary.db.przeniesiona")),
                         "insert into towar (lTowarRef, sNazwa, byCode) values (501, 'Chleb', 6)");
                }),
                HasSubstr("jest już na serwerze"))
        << "the file set aside refuses writes";
    const auto again = migrate();
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.err, HasSubstr("ma już bazę danych na serwerze"));
}
