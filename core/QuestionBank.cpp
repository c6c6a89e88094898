#include "QuestionBank.h"

#include <algorithm>

#include "GameRecord.h"

namespace {

constexpr char16_t kFire[] = u"Incendio nella Foresta";
constexpr char16_t kNews[] = u"Notizie sugli gnomi";
constexpr char16_t kWhere[] = u"Area geografica";
constexpr char16_t kLooks[] = u"Aspetto fisico";
constexpr char16_t kClothes[] = u"Abbigliamento";
constexpr char16_t kSmell[] = u"Il mondo dell'odorato";
constexpr char16_t kSenses[] = u"Il mondo extra-sensoriale";
constexpr char16_t kHealth[] = u"Malattie e rimedi";
constexpr char16_t kWedding[] = u"Corteggiamento e matrimonio";
constexpr char16_t kHouse[] = u"La casa";
constexpr char16_t kDay[] = u"Routine quotidiana";
constexpr char16_t kAnimals[] = u"Rapporti con gli animali";
constexpr char16_t kGames[] = u"I giochi";
constexpr char16_t kSmallWorld[] = u"Il piccolo mondo";
constexpr char16_t kOthers[] = u"Rapporti con gli altri esseri";
constexpr char16_t kForest[] = u"Il mondo del bosco";

// The bank as it is written, kept as plain literals so that it is checked at
// compile time and turned into QuizEntry values only once.
struct EntryText {
    int number;
    const char16_t* section;
    const char16_t* question;
    std::array<const char16_t*, 3> answers;
    int best;
    int good;
    bool endsTopic = false;
};

constexpr EntryText kEntries[kQuestionBankSize] = {
    {1,
     kFire,
     u"Che cosa fanno gli gnomi quando vedono del fumo salire tra gli alberi?",
     {u"- chiudono la porta e tornano a dormire", u"- corrono a vedere che cosa succede",
      u"- corrono a vedere e danno subito l'allarme"},
     3,
     2},
    {2,
     kFire,
     u"Nel bosco c'è un incendio da spegnere. Di che cosa si servono gli gnomi per scaricare acqua "
     u"sul bosco?",
     {u"- dei pompieri umani", u"- dei loro amici gnomi", u"- delle oche - pompieri"},
     3,
     2},
    {3,
     kFire,
     u"Per avvisare del pericolo tutti gli animali del bosco, gli gnomi:",
     {u"- gridano forte e mandano gli uccelli ad avvisare tutti", u"- gridano forte",
      u"- aspettano in casa che il fuoco si spenga"},
     1,
     2},
    {4,
     kFire,
     u"Dove portano gli gnomi gli animali più piccoli, che non riescono a scappare da soli?",
     {u"- in cima agli alberi più alti", u"- lontano dal fuoco, sull'altra riva del fiume",
      u"- lontano dal fuoco"},
     2,
     3},
    {5,
     kFire,
     u"Una piccola lince sta per morire, perché?",
     {u"- non sa correre", u"- non riesce più a respirare", u"- si è persa"},
     2,
     3},
    {6,
     kFire,
     u"Per salvare la piccola lince, gli gnomi:",
     {u"- le cantano una ninna nanna", u"- la portano all'aria pulita",
      u"- la portano all'aria pulita e la curano con le erbe"},
     3,
     2},
    {7,
     kFire,
     u"Quando l'incendio è spento, gli gnomi:",
     {u"- piantano alberi nuovi e riportano a casa gli animali", u"- piantano alberi nuovi",
      u"- lasciano il bosco per sempre"},
     1,
     2},
    {8,
     kNews,
     u"La vita di uno gnomo dura:",
     {u"- una decina di anni", u"- più di cento anni", u"- circa mille anni"},
     3,
     2},
    {9,
     kWhere,
     u"Gli gnomi abitano:",
     {u"- in fondo al mare", u"- nei boschi d'Italia",
      u"- nei boschi di tanti paesi del mondo, anche in Italia"},
     3,
     2},
    {10,
     kLooks,
     u"Uno gnomo adulto è:",
     {u"- piccolo, alto più o meno come una matita", u"- piccolo", u"- alto come un papà"},
     1,
     2},
    {11,
     kLooks,
     u"Lo gnomo a 275 anni è:",
     {u"- bambino", u"- ancora giovane", u"- vecchissimo"},
     2,
     1},
    {12,
     kLooks,
     u"Com'è la barba di uno gnomo anziano?",
     {u"- lunga", u"- lunga, folta e bianca", u"- gli gnomi non hanno la barba"},
     2,
     1},
    {13,
     kClothes,
     u"Perché gli gnomi maschi si vestono di colori vivaci?",
     {u"- per proteggersi dagli uccelli rapaci",
      u"- per distinguersi dalle altre creature del bosco", u"- per piacere alle loro donne"},
     1,
     2},
    {14,
     kClothes,
     u"Che cosa porta in testa lo gnomo?",
     {u"- una corona d'oro", u"- un cappello rosso", u"- un cappello rosso a punta"},
     3,
     2},
    {15,
     kClothes,
     u"Come si vestono di solito gli gnomi maschi?",
     {u"- con abiti grigi e scuri", u"- con una giacca blu",
      u"- con una giacca blu, pantaloni comodi e stivaletti"},
     3,
     2},
    {16,
     kSmell,
     u"Con il loro naso, gli gnomi:",
     {u"- sentono bene gli odori", u"- non sentono nessun odore",
      u"- sentono bene gli odori, anche da molto lontano"},
     3,
     1},
    {17,
     kSenses,
     u"Grazie a un senso speciale, gli gnomi:",
     {u"- capiscono da lontano se un animale sta male", u"- capiscono se un animale sta male",
      u"- non si accorgono mai di niente"},
     1,
     2},
    {18,
     kHealth,
     u"Quando si ammalano, gli gnomi si curano:",
     {u"- con una tisana calda", u"- mangiando tanti dolci",
      u"- con tisane calde e pomate di erbe del bosco"},
     3,
     1},
    {19,
     kWedding,
     u"Gli gnomi si sposano quando hanno:",
     {u"- dieci anni", u"- più di cento anni", u"- circa trecento anni"},
     3,
     2},
    {20,
     kWedding,
     u"Per farsi voler bene da una ragazza gnomo, il giovane gnomo:",
     {u"- le porta fiori e piccoli regali e va spesso a trovarla", u"- fa finta di non vederla",
      u"- le porta un mazzolino di fiori"},
     1,
     3},
    {21,
     kWedding,
     u"Alla festa di nozze degli gnomi ci sono:",
     {u"- i parenti, gli amici e gli animali del bosco", u"- soltanto gli sposi",
      u"- i parenti degli sposi"},
     1,
     3},
    {22,
     kWedding,
     u"Dopo le nozze, i due sposi gnomi:",
     {u"- vanno a vivere insieme in una casetta tutta loro", u"- vanno a vivere insieme",
      u"- tornano ognuno a casa dei genitori"},
     1,
     2},
    {23,
     kWedding,
     u"Di solito la mamma gnomo ha:",
     {u"- tanti bambini ogni anno", u"- pochi bambini", u"- due gemelli"},
     3,
     2},
    {24,
     kHouse,
     u"Gli gnomi costruiscono la loro casa:",
     {u"- in cima a un palazzo", u"- nel bosco, sotto le radici di un vecchio albero",
      u"- nel bosco"},
     2,
     3},
    {25,
     kHouse,
     u"La casa degli gnomi è:",
     {u"- grande come un castello", u"- piccola e ben nascosta",
      u"- piccola, ben nascosta, calda e in ordine"},
     3,
     2},
    {26,
     kDay,
     u"Durante il giorno, gli gnomi:",
     {u"- non fanno proprio niente", u"- lavorano e curano gli animali",
      u"- lavorano, curano gli animali e aiutano gli altri"},
     3,
     2},
    {27,
     kDay,
     u"La sera, prima di andare a dormire, gli gnomi:",
     {u"- fanno un giro nel bosco per vedere se tutto va bene", u"- fanno un giro nel bosco",
      u"- vanno a fare la spesa in città"},
     1,
     2},
    {28,
     kAnimals,
     u"Quando un animale del bosco si fa male, gli gnomi:",
     {u"- gli portano da mangiare e lo curano con le erbe", u"- gli portano da mangiare",
      u"- fanno finta di non vederlo"},
     1,
     2},
    {29,
     kGames,
     u"Ai giovani gnomi piace giocare:",
     {u"- da soli, chiusi in casa", u"- all'aperto, con gli amici",
      u"- all'aperto, con gli amici e con gli animali del bosco"},
     3,
     2},
    {30,
     kSmallWorld,
     u"Nel sottobosco, tra le foglie e il muschio, vivono:",
     {u"- formiche, chiocciole, lombrichi e altri animaletti", u"- le formiche",
      u"- i cavalli e le mucche"},
     1,
     2},
    {31,
     kSmallWorld,
     u"Le formiche:",
     {u"- vivono da sole, ognuna per conto suo",
      u"- lavorano insieme e portano il cibo nel formicaio", u"- lavorano insieme"},
     2,
     3},
    {32,
     kSmallWorld,
     u"La chiocciola porta sempre con sé:",
     {u"- un guscio", u"- un sacchetto di provviste", u"- il suo guscio, che è la sua casa"},
     3,
     1},
    {33,
     kSmallWorld,
     u"Il ragno tesse la sua tela per:",
     {u"- fare un regalo agli gnomi", u"- avere una casa",
      u"- avere una casa e catturare gli insetti da mangiare"},
     3,
     2},
    {34,
     kSmallWorld,
     u"Il lombrico, che vive sottoterra:",
     {u"- scava gallerie e rende la terra buona per le piante", u"- scava tante piccole gallerie",
      u"- fa il nido in cima agli alberi"},
     1,
     2},
    {35,
     kSmallWorld,
     u"Le api volano di fiore in fiore per:",
     {u"- raccogliere nettare e polline e fare il miele", u"- raccogliere il polline",
      u"- riposarsi sui petali"},
     1,
     2},
    {36,
     kSmallWorld,
     u"I funghi del bosco:",
     {u"- sono tutti buoni da mangiare", u"- possono essere velenosi",
      u"- possono essere velenosi: meglio non toccarli"},
     3,
     2},
    {37,
     kOthers,
     u"I nani giganti:",
     {u"- hanno paura degli gnomi", u"- si divertono a torturare gli gnomi",
      u"- aiutano gli gnomi"},
     2,
     1,
     true},
    {38,
     kForest,
     u"Le parti di un albero sono:",
     {u"- fiore, petalo, stelo", u"- chioma, ramo, tronco, radici", u"- erba e terra"},
     2,
     1},
    {39,
     kForest,
     u"In autunno, le foglie di molti alberi:",
     {u"- diventano gialle, rosse o marroni e cadono a terra", u"- diventano più grandi",
      u"- diventano gialle"},
     1,
     3},
    {40,
     kForest,
     u"Le radici servono all'albero per:",
     {u"- fare i fiori", u"- prendere l'acqua",
      u"- stare ben fermo e prendere acqua e sali minerali"},
     3,
     2},
    {41,
     kForest,
     u"Gli alberi che restano verdi anche d'inverno, come il pino e l'ulivo, si chiamano:",
     {u"- conifere", u"- sempreverdi", u"- alberi spogli"},
     2,
     1},
    {42,
     kForest,
     u"Per passare l'inverno, lo scoiattolo:",
     {u"- mette da parte le ghiande", u"- parte verso i paesi caldi",
      u"- mette da parte le ghiande e si ripara nel nido"},
     3,
     1},
    {43,
     kForest,
     u"Il picchio batte il becco sul tronco per:",
     {u"- svegliare gli altri uccelli", u"- cercare insetti da mangiare e scavare il suo nido",
      u"- cercare insetti da mangiare"},
     2,
     3},
    {44,
     kForest,
     u"Da una ghianda caduta a terra nasce:",
     {u"- una piantina che diventerà una quercia", u"- una piantina", u"- un fungo"},
     1,
     2},
    {45,
     kForest,
     u"Contando gli anelli del tronco di un albero tagliato, si capisce:",
     {u"- quante foglie aveva l'albero", u"- se l'albero era giovane o vecchio",
      u"- quanti anni aveva l'albero"},
     3,
     2},
    {46,
     kForest,
     u"Il gufo e la civetta:",
     {u"- volano di notte", u"- di notte volano e cacciano, di giorno riposano",
      u"- mangiano soltanto foglie"},
     2,
     1},
    {47,
     kForest,
     u"In primavera, nel bosco:",
     {u"- spuntano foglie nuove", u"- cadono tutte le foglie",
      u"- spuntano foglie nuove e fiori, e nascono i cuccioli"},
     3,
     1},
    {48,
     kForest,
     u"Con la luce del sole, le foglie verdi:",
     {u"- fanno il cibo per l'albero e l'ossigeno che respiriamo", u"- fanno il cibo per l'albero",
      u"- diventano subito gialle"},
     1,
     2},
    {49,
     kForest,
     u"Le piantine giovani impiegheranno a crescere:",
     {u"- qualche mese", u"- una settimana", u"- molti anni"},
     3,
     1},
};

// A slip in the table above must not reach a child: numbers run in order and
// every entry has a distinct best and good answer among 1 to 3.
constexpr bool KeysAreSound() {
    for (int i = 0; i < kQuestionBankSize; ++i) {
        const EntryText& e = kEntries[i];
        if (e.number != i + 1 || e.best < 1 || e.best > 3 || e.good < 1 || e.good > 3 ||
            e.best == e.good) {
            return false;
        }
    }
    return true;
}
static_assert(KeysAreSound(), "question bank: numbering or answer key out of order");

QuizEntry MakeEntry(const EntryText& text) {
    return QuizEntry{text.number,
                     QString::fromUtf16(text.section),
                     QString::fromUtf16(text.question),
                     {QString::fromUtf16(text.answers[0]), QString::fromUtf16(text.answers[1]),
                      QString::fromUtf16(text.answers[2])},
                     text.best,
                     text.good,
                     text.endsTopic};
}

const std::array<QuizEntry, kQuestionBankSize>& Bank() {
    static const std::array<QuizEntry, kQuestionBankSize> bank = [] {
        std::array<QuizEntry, kQuestionBankSize> entries;
        for (int i = 0; i < kQuestionBankSize; ++i) {
            entries[i] = MakeEntry(kEntries[i]);
        }
        return entries;
    }();
    return bank;
}

void PresentEntry(const QuizEntry& entry, QuestionView& view, GameRecord& record) {
    view.SetSectionTitle(entry.SectionTitle);
    view.ShowQuestion(entry.QuestionText);
    for (int number = 1; number <= 3; ++number) {
        view.ShowAnswer(number, entry.AnswerTexts[number - 1]);
    }
    record.SetText(GameField::GoodAnswer, PlainNumberForm(entry.GoodNumber));
    record.SetText(GameField::BestAnswer, PlainNumberForm(entry.BestNumber));
    // Whatever the label shows is what the outcome screens will quote later.
    record.SetText(GameField::MessageText, view.AnswerShown(entry.BestNumber));
    if (entry.EndsTopic) {
        record.WriteNumber(GameField::QuestionCounter, kGameOverCounter);
    }
    record.SetPresentedEntry(entry.Number);
}

}  // namespace

const QuizEntry& EntryAt(int number) {
    return Bank()[std::clamp(number, 1, kQuestionBankSize) - 1];
}

int CurrentEntry(const GameRecord& record) {
    const int presented = record.PresentedEntry();
    if (presented >= 1 && presented <= kQuestionBankSize) {
        return presented;
    }
    const int counter = record.ReadNumber(GameField::QuestionCounter);
    return std::clamp(counter - 1, 1, kQuestionBankSize);
}

QuestionStep OpenQuestion(GameRecord& record, QuestionView& view) {
    const int counter = record.ReadNumber(GameField::QuestionCounter);
    if (counter < 1 || counter > kQuestionBankSize) {
        return QuestionStep::ShowFinal;
    }
    // The counter moves on before the entry is shown, so that an entry which
    // ends its topic can overwrite it with the end mark.
    record.WriteNumber(GameField::QuestionCounter, counter + 1);
    PresentEntry(EntryAt(counter), view, record);
    return QuestionStep::Presented;
}
